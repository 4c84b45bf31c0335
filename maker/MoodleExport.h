#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "maker/QuestionFile.h"
#include "storage/TestReplacement.h"

// The test of a class folder written for Moodle's question bank, from its question file: as
// Moodle XML (the bank's own format, its pictures inside the file) or as GIFT.
//
// Each question is a multiple choice question with one right answer, and a question whose
// answers are «Верно», «Неверно» in that fixed order is a true/false question; the sections of
// the questions are Moodle's categories; every text is HTML, each line of it a line. In XML a
// question's picture is a <file> of the question's text in base64, which the text shows as
// "@@PLUGINFILE@@/name"; in GIFT an <img> of the picture's file, which lies beside the GIFT file
// (GIFT carries no files). Read back from GIFT, the answers are labelled А, Б, В …, whatever
// the test's captions were.

enum class MoodleFormat { Xml, Gift };

// The bytes of the pictures that the questions name, by the names the questions give them.
using PictureBytes = std::map<std::string, std::string>;

std::string MoodleXmlOf(const QuestionSet& set, const PictureBytes& pictures);
std::string GiftOf(const QuestionSet& set);

// Text as GIFT keeps it: its special characters ~ = # { } : and the backslash each after a
// backslash, so that they are read as themselves.
std::string GiftEscaped(std::string_view text);

struct TestForMoodle {
    std::string file;               // the XML or the GIFT
    std::vector<TestFile> besides;  // GIFT: the pictures that are to lie beside its file
    int questions = 0;
};

// The test of the class folder `folder` as `format` writes it, from its question file and the
// pictures beside it; otherwise what keeps it from being written, in the teacher's words.
std::variant<TestForMoodle, std::string> TestForMoodleOf(const std::filesystem::path& folder,
                                                         MoodleFormat format);
