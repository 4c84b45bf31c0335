/*
 * Looks up the character that a named HTML entity stands for, by binary search in a table fixed at
 * compile time. The table is sorted by bytes, so capitals come before small letters and "Delta"
 * and "delta" are separate entries. A new entry must go in its sorted place, and the array's size
 * must grow with it.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "maker/QuestionMarkup.h"

namespace {

// The named entities that the texts of questions use: the markup characters, spaces and
// dashes, quotation marks, and the signs of arithmetic, geometry, physics and the Greek letters
// of the school's formulas. Sorted by name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 116> kEntities = {{
    {"Alpha", "Α"},  {"Beta", "Β"},   {"Delta", "Δ"},  {"Gamma", "Γ"},  {"Lambda", "Λ"},
    {"Omega", "Ω"},  {"Phi", "Φ"},    {"Pi", "Π"},     {"Psi", "Ψ"},    {"Sigma", "Σ"},
    {"Theta", "Θ"},  {"acute", "´"},  {"alpha", "α"},  {"amp", "&"},    {"and", "∧"},
    {"ang", "∠"},    {"apos", "'"},   {"asymp", "≈"},  {"bdquo", "„"},  {"beta", "β"},
    {"bull", "•"},   {"cap", "∩"},    {"cdot", "·"},   {"cent", "¢"},   {"chi", "χ"},
    {"copy", "©"},   {"cup", "∪"},    {"darr", "↓"},   {"deg", "°"},    {"delta", "δ"},
    {"divide", "÷"}, {"empty", "∅"},  {"emsp", " "},   {"ensp", " "},   {"epsilon", "ε"},
    {"equiv", "≡"},  {"eta", "η"},    {"euro", "€"},   {"exist", "∃"},  {"forall", "∀"},
    {"frac12", "½"}, {"frac14", "¼"}, {"frac34", "¾"}, {"gamma", "γ"},  {"ge", "≥"},
    {"gt", ">"},     {"harr", "↔"},   {"hellip", "…"}, {"iexcl", "¡"},  {"infin", "∞"},
    {"int", "∫"},    {"iota", "ι"},   {"isin", "∈"},   {"kappa", "κ"},  {"lambda", "λ"},
    {"laquo", "«"},  {"larr", "←"},   {"ldquo", "“"},  {"le", "≤"},     {"lsaquo", "‹"},
    {"lsquo", "‘"},  {"lt", "<"},     {"macr", "¯"},   {"mdash", "—"},  {"micro", "µ"},
    {"middot", "·"}, {"minus", "−"},  {"mu", "μ"},     {"nabla", "∇"},  {"nbsp", "\u00a0"},
    {"ndash", "–"},  {"ne", "≠"},     {"not", "¬"},    {"notin", "∉"},  {"nu", "ν"},
    {"omega", "ω"},  {"or", "∨"},     {"ordm", "º"},   {"part", "∂"},   {"perp", "⊥"},
    {"phi", "φ"},    {"pi", "π"},     {"plusmn", "±"}, {"pound", "£"},  {"prime", "′"},
    {"prod", "∏"},   {"prop", "∝"},   {"psi", "ψ"},    {"quot", "\""},  {"radic", "√"},
    {"raquo", "»"},  {"rarr", "→"},   {"rdquo", "”"},  {"reg", "®"},    {"rho", "ρ"},
    {"rsaquo", "›"}, {"rsquo", "’"},  {"sdot", "⋅"},   {"sect", "§"},   {"sigma", "σ"},
    {"sim", "∼"},    {"sub", "⊂"},    {"sum", "∑"},    {"sup", "⊃"},    {"sup1", "¹"},
    {"sup2", "²"},   {"sup3", "³"},   {"tau", "τ"},    {"there4", "∴"}, {"theta", "θ"},
    {"thinsp", " "}, {"times", "×"},  {"trade", "™"},  {"uarr", "↑"},   {"xi", "ξ"},
    {"zeta", "ζ"},
}};

}  // namespace

// Expects the bare name, without "&" and ";", in its exact case. An unknown name gives an empty
// view, and no entry has an empty text, so the two can't be confused. The view points into the
// constant table and stays valid while the program runs.
std::string_view NamedEntity(std::string_view name) {
    // Stops the build when an entry is out of order, which would make the search miss names. A
    // size larger than the list fails here too, as the unfilled pairs at the end are empty and
    // sort before the others.
    static_assert(std::is_sorted(kEntities.begin(), kEntities.end()));
    const auto found = std::lower_bound(kEntities.begin(), kEntities.end(),
                                        std::pair<std::string_view, std::string_view>{name, ""});
    // The search gives the first entry not below the name, which may be a different one: "amq"
    // lands on "and". Hence the comparison, and the check for the end before it.
    return found != kEntities.end() && found->first == name ? found->second : std::string_view{};
}
