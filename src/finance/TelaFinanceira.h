#pragma once
// The controls the finance screens build their pages from, sized in characters of their own font.
#include "platform/vcl/DBGridModel.h"

#include <QString>

#include <vector>

class QLabel;
class QPushButton;
class QWidget;

namespace bde {
class DataSource;
}

namespace vcl {
class TDBEdit;
class TwwDBLookupCombo;
} // namespace vcl

namespace finance::tela {

int largura(QWidget* w, int caracteres);
QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {});
QLabel* rotulo(QWidget* pai, const QString& texto, QWidget* dono = nullptr);
// A framed label showing the name of the code beside it.
QLabel* nome(QWidget* pai, const char* objeto, int caracteres = 28);
vcl::TDBEdit* edit(QWidget* pai, const char* objeto, bde::DataSource* fonte, const char* campo,
                   int caracteres, bool somenteLeitura = false);
// A code box with its drop-down list; unbound when `fonte` is null.
vcl::TwwDBLookupCombo* lookup(QWidget* pai, const char* objeto, bde::DataSource* fonte, const char* campo,
                              const QString& campoCodigo, std::vector<vcl::GridColumn> colunas,
                              int caracteres);

} // namespace finance::tela
