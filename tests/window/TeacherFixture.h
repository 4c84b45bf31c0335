#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/Harness.h"
#include "tests/support/SlotBuilder.h"

// The window with a password file; the teacher opens prompts and types into their boxes.
class TeacherTest : public testing::Test, public Harness {
  protected:
    // Record 1 of Pasw.DAT as the program writes it when nothing else was carried over.
    static Slot PasswordRecord(std::string_view password) {
        return Slot().Text("").Text("").NoStudent().Stamp(0).Text(password).Counter(0);
    }
    void StorePassword(std::string_view password) {
        host.WriteFile("Pasw.DAT", PasswordRecord(password).Bytes());
    }

    // The visible controls of the four prompts, in the order of the top strip's tables.
    std::string Shown() {
        static constexpr std::string_view kPromptControls[] = {
            "Label7", "Text6", "Command18", "Label3", "Text3", "Command14",
            "Label5", "Text4", "Command15", "Label6", "Text5", "Command13"};
        std::string shown;
        for (const std::string_view name : kPromptControls) {
            if (form.Find(name)->Visible) {
                if (!shown.empty()) {
                    shown += ' ';
                }
                shown += name;
            }
        }
        return shown;
    }

    // The menu command, then the box edited to `text`: the prompt's Ok button shows.
    void Enter(const std::string& menu, const std::string& box, const std::string& text) {
        Click(menu);
        Type(box, text);
    }

    // Ten confirmed answers for the new test's prompts.
    void QueueAnswers(std::string_view answer = "а") {
        for (int k = 1; k <= 10; ++k) {
            host.QueueOk(std::string(answer));
        }
    }

    void ExpectWrongPasswordMessage() {
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, "Пароль неверен");
        EXPECT_EQ(host.messages[0].icon, Icon::Warning);
        EXPECT_EQ(host.messages[0].caption, "Ошибка");
    }
};
