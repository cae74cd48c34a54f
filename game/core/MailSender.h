#pragma once
// Composes a "mailto:" link with an escaped subject and body, asks the desktop to open it and
// reports the mail to analytics.
#include <string>

namespace game {

class MailSender {
public:
    static void Send(const std::string& email, const std::string& subject, const std::string& body);
    // The same link with an empty attachment; `data` is not used.
    static void SendWithAttachment(const std::string& email, const std::string& subject, const std::string& body,
                                   const void* data = nullptr);
    // UTF-8 percent-encoding with every space written "%20"; never leaves a "+".
    static std::string EscapeURL(const std::string& url);
    static std::string MakeLink(const std::string& email, const std::string& subject, const std::string& body);
};

}  // namespace game
