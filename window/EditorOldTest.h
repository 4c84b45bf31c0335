#pragma once

#include <string>

#include "storage/Storage.h"

// The test that the class folder holds when the editor opens or saves: the editor replaces
// only what it opened, or what the teacher has agreed to replace.

// True when the folder holds a test, or a part of one: a picture ts1.jpg … ts10.jpg or the key.
bool HoldsTest(Host& host);

// True when the folder's key is `key` (the ten answers as the key file stores them).
bool HoldsKey(Storage& storage, const AnswerList& key);

// Said at the opening when the folder holds a test but no question file that it was made from.
std::string NoQuestionFileNotice(Host& host);

// Asked before a save over the folder's test: «Заменить тест в папке …?» and how many results
// the old test (its key) has in the answer journal, or that this is not known.
std::string ReplaceTestQuestion(Storage& storage);
