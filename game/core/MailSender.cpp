/*
 * Builds the link from escaped text, hands it to the platform opener and then tracks the mail,
 * whatever became of the opening. Escaping takes two passes, form style first and then "+" to
 * "%20", because mail programs read a "+" in such a link as a plus sign.
 */
#include "game/core/MailSender.h"

#include "game/online/AnalyticsController.h"
#include "platform/device/LinkOpener.h"

namespace game {

namespace {
// Form escaping: letters, digits and "-_.~" stay, a space becomes "+", every other byte "%XX".
std::string FormEscape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The worst case is three output bytes for each input byte, so the loop never reallocates.
    out.reserve(text.size() * 3);
    // Unsigned, so bytes from 128 up give a valid table index: "é" in UTF-8 is C3 A9 and becomes
    // "%C3%A9".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

std::string MailSender::EscapeURL(const std::string& url) {
    std::string escaped = FormEscape(url);
    // A "+" of the text is already "%2B" here, so only the spaces change.
    ReplaceAll(escaped, "+", "%20");
    return escaped;
}

std::string MailSender::MakeLink(const std::string& email, const std::string& subject, const std::string& body) {
    return "mailto:" + email + "?subject=" + EscapeURL(subject) + "&body=" + EscapeURL(body);
}

void MailSender::Send(const std::string& email, const std::string& subject, const std::string& body) {
    platform::LinkOpener::Open(MakeLink(email, subject, body));
    AnalyticsController::TrackSendEmail(EAnalyticsFlags::AppMetrica);
}

void MailSender::SendWithAttachment(const std::string& email, const std::string& subject, const std::string& body,
                                    const void*) {
    platform::LinkOpener::Open(MakeLink(email, subject, body) + "&attachment=" + EscapeURL(""));
    AnalyticsController::TrackSendEmail(EAnalyticsFlags::AppMetrica);
}

}  // namespace game
