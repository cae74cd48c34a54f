#pragma once
// Opens a link (mailto:, http:) with the desktop's opener. The current runtime holds one opener;
// unless the executable installs the desktop one, links are only recorded, so tests and headless
// runs never start a browser or a mail program.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;
    // False when the link could not be handed over.
    virtual bool Open(const std::string& url) = 0;
};

// Keeps every link it is asked to open, in order.
class RecordingLinkOpener : public ILinkOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// Starts `xdg-open <url>` with an argument list (no shell) and reaps it off the main thread.
class DesktopLinkOpener : public ILinkOpener {
public:
    bool Open(const std::string& url) override;
};

class LinkOpener {
public:
    // Logs the link and hands it to the current runtime's opener; false without a runtime or when
    // the opener refuses.
    static bool Open(const std::string& url);
    static ILinkOpener& Current();
    static void Install(std::unique_ptr<ILinkOpener> opener);
    // The recording opener when it is the current one, else null.
    static RecordingLinkOpener* Recording();
};

}  // namespace platform
