#pragma once
// Readable names for the cases of the parametrised printer tests, which would otherwise print as their bytes.
#include "printers/Impfisc.h"

#include <QString>

#include <ostream>
#include <string>

namespace nome_caso {

// A text as a test name: letters and digits kept (accents dropped), "#" as "Num", a minus before a digit as
// "Menos", anything else as "_"; an empty text is "Vazio".
inline std::string deTexto(const QString& texto) {
    std::string nome;
    const QString simples = texto.normalized(QString::NormalizationForm_D);
    for (qsizetype i = 0; i < simples.size(); ++i) {
        const QChar c = simples[i];
        if (c.category() == QChar::Mark_NonSpacing) continue;
        if (c.unicode() < 128 && c.isLetterOrNumber())
            nome += char(c.unicode());
        else if (c == QLatin1Char('#'))
            nome += "Num";
        else if (c == QLatin1Char('-') && i + 1 < simples.size() && simples[i + 1].isDigit())
            nome += "Menos";
        else
            nome += '_';
    }
    return nome.empty() ? std::string("Vazio") : nome;
}

inline std::string deTexto(const char* texto) {
    return deTexto(QString::fromUtf8(texto));
}

// The model as the IMPRESSORA texts and the tests call it.
inline std::string deModelo(printers::TECFModel modelo) {
    static const char* const nomes[] = {
        "None",         "Bematech",   "BematechII", "Sweda",     "SchalterSP", "Schalter30",
        "Yanco",        "Daruma",     "Urano",      "Urano2EFC", "Daruma2",    "Elgin",
        "Bematech2100", "SwedaST120", "SwedaS7000", "Epson",     "SwedaST200", "Urano1EFC",
    };
    return nomes[modelo];
}

// A case that carries its own name prints as that name (in the test list and in a failure) rather than as
// its bytes. Each test file brings it in with `using nome_caso::PrintTo;` beside its cases.
template <typename T>
concept ComNome = requires(const T& c) {
    std::string(c.nome);
};

template <ComNome T> void PrintTo(const T& c, std::ostream* os) {
    *os << c.nome;
}

} // namespace nome_caso

namespace printers {
// A model parameter prints as its name rather than its number.
inline void PrintTo(TECFModel modelo, std::ostream* os) {
    *os << nome_caso::deModelo(modelo);
}
} // namespace printers
