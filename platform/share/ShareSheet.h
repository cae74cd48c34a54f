#pragma once
// Our stand-in for the system's share sheet: what is shared goes to share/ in the data folder
// (share.json with the chooser title, subject and text; the picture beside it) and the text to
// the clipboard when a window is open.
#include <string>
#include <vector>

namespace platform {

class ShareSheet {
public:
    static constexpr const char* Folder = "share";
    // `picturePath` is empty for a text-only share. Answers false when nothing could be written.
    static bool Open(const std::string& dataDir, const std::string& chooserTitle, const std::string& subject,
                     const std::string& text, const std::string& picturePath);
    // Writes `bytes` to share/`name`, replacing it; answers the path or empty (logged).
    static std::string WritePicture(const std::string& dataDir, const std::string& name,
                                    const std::vector<unsigned char>& bytes);
};

}  // namespace platform
