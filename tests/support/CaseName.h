#pragma once
// Readable names for the cases of parametrised tests: "Máquina 02 / 1024x768" becomes
// "Maquina_02_1024x768", so a run lists its cases by what they are.
#include <QString>

#include <string>

namespace testsupport {

// Letters and digits kept (accents dropped), every other run of characters one "_"; never empty.
inline std::string caseName(const QString& text) {
    std::string out;
    bool gap = false;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.unicode() < 128 && c.isLetterOrNumber()) {
            if (gap && !out.empty()) out += '_';
            out += char(c.unicode());
            gap = false;
        } else if (c.category() != QChar::Mark_NonSpacing) {
            gap = true;
        }
    }
    return out.empty() ? std::string("empty") : out;
}

inline std::string caseName(const char* text) {
    return caseName(QString::fromUtf8(text));
}

inline std::string caseName(const std::string& text) {
    return caseName(QString::fromStdString(text));
}

// A name generator for INSTANTIATE_TEST_SUITE_P over cases that carry their name in a member or a
// function `f`: caseNames([](const Case& c) { return c.name; }).
template <typename F> auto caseNames(F f) {
    return [f](const auto& info) { return caseName(f(info.param)); };
}

// The same, led by the case's number, for cases whose texts differ only in punctuation ("c:\\a" and "c:a").
template <typename F> auto numberedCaseNames(F f) {
    return [f](const auto& info) { return std::to_string(info.index) + "_" + caseName(f(info.param)); };
}

} // namespace testsupport
