// brindlemoor-validate DIR: checks the configuration of an assets folder and prints every problem,
// one a line. Exit code 0 when clean, 1 with problems, 2 on bad arguments.
#include <cstdio>
#include <string>

#include "game/config/ConfigAssetsValidator.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).empty() || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: brindlemoor-validate ASSETS_DIR\n");
        return 2;
    }
    std::string report = game::ConfigAssetsValidator::ValidateFolder(argv[1]);
    if (report.empty()) {
        std::printf("brindlemoor-validate: '%s' is clean\n", argv[1]);
        return 0;
    }
    std::fputs(report.c_str(), stdout);
    return 1;
}
