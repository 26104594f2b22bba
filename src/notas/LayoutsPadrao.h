#pragma once
// The default field rows of the three kinds of layout, which the layout editor generates.
#include <QString>

#include <vector>

namespace notas {

struct LinhaPadrao {
    const char* chave;
    const char* descricao;
    const char* tabela;
    const char* campo;
    const char* tpcampo;
    int linha;
    int coluna;
};

// The rows of a layout kind ("Nota", "Bloqueto", "Duplicat"), in the order they are written; a bloqueto
// prints the receivable's nota number or its document by `documento` ("Nota" or any other value). An
// unknown kind has none.
std::vector<LinhaPadrao> LinhasPadrao(const QString& tipo, const QString& documento = {});

} // namespace notas
