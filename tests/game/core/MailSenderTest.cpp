/*
 * Checks that mail leaves as a mailto link with an escaped subject and body. The escaping is
 * tested alone on a table of texts; the sending test reads the links back from the opener that
 * records them.
 */
#include <gtest/gtest.h>

#include "game/core/MailSender.h"
#include "platform/device/LinkOpener.h"
#include "support/TestRuntime.h"

using game::MailSender;
using testing_support::RuntimeTest;

TEST(MailSenderEscape, SpacesBecomePercentTwentyAndNoPlusIsLeft) {
    // Escaping works byte by byte: the two UTF-8 bytes C3 A9 become %C3%A9. Letters, digits and
    // -_.~ pass unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"  ", "%20%20"},
        {"x&y=z?#", "x%26y%3Dz%3F%23"},
        {"Line1\nLine2", "Line1%0ALine2"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
        {"ok-_.~09AZaz", "ok-_.~09AZaz"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(MailSender::EscapeURL(text), escaped) << text;
        EXPECT_EQ(MailSender::EscapeURL(text).find('+'), std::string::npos) << text;
    }
}

TEST_F(RuntimeTest, MailIsHandedToTheLinkOpenerAsOneMailtoLink) {
    MailSender::Send("help@example.invalid", "Hi there", "A + B");
    MailSender::SendWithAttachment("help@example.invalid", "S", "B", nullptr);
    auto* opener = platform::LinkOpener::Recording();
    ASSERT_NE(opener, nullptr);
    // Links are recorded in the order sent. A null attachment still leaves the attachment
    // parameter, with an empty value.
    EXPECT_EQ(opener->opened, (std::vector<std::string>{
                                  "mailto:help@example.invalid?subject=Hi%20there&body=A%20%2B%20B",
                                  "mailto:help@example.invalid?subject=S&body=B&attachment=",
                              }));
}
