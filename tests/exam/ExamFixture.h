#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "storage/AnswerKeyFile.h"
#include "storage/RecordFile.h"
#include "tests/support/Harness.h"

// The program in a folder with its ten pictures and an answer key, as a class finds it.
class ExamTest : public testing::Test, public Harness {
  protected:
    // CODE.DAT as the new-test command writes it: answer k into slot k, digits and capital
    // Cyrillic letters wrapped.
    void WriteKey(const std::vector<std::string>& answers) {
        Storage writer(host);
        ASSERT_TRUE(StartAnswerKey(writer)) << writer.File.LastError();
        for (const std::string& answer : answers) {
            ASSERT_TRUE(StoreAnswer(writer, answer)) << writer.File.LastError();
        }
        FinishAnswerKey(writer);
    }

    // Pictures and key laid out, the program loaded and the student signed in.
    void Open(const std::vector<std::string>& key, const std::string& student = "Иванов Петр") {
        host.AddPictures();
        WriteKey(key);
        host.QueueOk(student);
        Load();
        ASSERT_TRUE(host.messages.empty());
    }

    std::array<Control*, 8> AnswerButtons() {
        return {&form.Command1, &form.Command2, &form.Command3, &form.Command4,
                &form.Command5, &form.Command6, &form.Command7, &form.Command8};
    }

    std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        for (const Control* button : AnswerButtons()) {
            captions.push_back(button->Caption);
        }
        return captions;
    }

    bool AnswerButtonsShown() {
        for (const Control* button : AnswerButtons()) {
            if (!button->Visible) {
                return false;
            }
        }
        return true;
    }

    // Presses the answer button that carries this caption.
    void Press(std::string_view caption) {
        for (const Control* button : AnswerButtons()) {
            if (button->Caption == caption) {
                Click(std::string(button->Name));
                return;
            }
        }
        ADD_FAILURE() << "no answer button reads " << caption;
    }

    // A whole test on a key of ten "а": `right` questions answered right, the rest wrong,
    // then the mark asked for.
    void TakeTest(int right) {
        for (int question = 1; question <= 10; ++question) {
            Click("Command9");
            Press(question <= right ? "а" : "б");
        }
        Click("Command10");
    }

    // The protocol's slot k as the program reads it.
    TestRecord ProtocolSlot(int k) {
        RecordFile file(host.dir);
        TestRecord record;
        EXPECT_TRUE(file.OpenSlots("Pro.DAT")) << file.LastError();
        EXPECT_TRUE(file.GetSlot(k, record)) << file.LastError();
        file.CloseSlots();
        return record;
    }

    std::vector<std::string> MessageTexts() {
        std::vector<std::string> texts;
        for (const auto& message : host.messages) {
            texts.push_back(message.text);
        }
        return texts;
    }

    static std::vector<std::string> Repeat(const std::string& answer) {
        return std::vector<std::string>(10, answer);
    }
};
