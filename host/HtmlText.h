#pragma once

#include <string>
#include <string_view>

// Text put into HTML (the class report, a test written for Moodle): "<", ">", "&" and both
// quotes as their entities, every other character as it is.
std::string EscapeHtml(std::string_view text);
