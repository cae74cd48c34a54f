// The executable's command line, one argument a line, parsed as the start parses it; a parse that
// ends the program says why, one that goes on gives a frame time in range.
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view bytes) {
    std::vector<std::string> args;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        args.emplace_back(bytes.substr(0, end));
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    const auto parse = engine::AppOptionsParser::Parse(args);
    if (parse.exitCode) {
        fuzz::Require(!parse.message.empty(), "the command line ends the program without a word");
        return;
    }
    const float dt = parse.options.dt;
    fuzz::Require(dt >= engine::AppOptionsParser::kMinDt && dt <= engine::AppOptionsParser::kMaxDt,
                  "a frame time out of range was taken");
}

const fuzz::FuzzTarget kTarget("command_line", Run);

}  // namespace
