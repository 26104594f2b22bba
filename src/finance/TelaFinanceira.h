#pragma once
// The controls the finance screens build their pages from, sized in characters of their own font.
#include "platform/vcl/DBGridModel.h"

#include <QString>

#include <initializer_list>
#include <vector>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QObject;
class QPushButton;
class QRadioButton;
class QWidget;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBEdit;
class TDBNavigator;
class TMaskEdit;
class TwwDBGrid;
class TwwDBLookupCombo;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace finance::tela {

// The pages of a register screen's notebooks: the upper one's, and the first of the maintenance page's.
constexpr int kAcesso = 0, kManutencao = 1, kPrincipal = 0;
inline const QString kFormatoValor = QStringLiteral("##,###,##0.00");
inline const QString kMascaraData = QStringLiteral("!99/99/0000;1;_");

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
// A plain box of `tamanho` characters at most (no limit when 0).
vcl::TMaskEdit* caixaDeTexto(QWidget* pai, const char* objeto, int tamanho, int caracteres);
// The "..." button that drops a date box's calendar; the focus stays in the box.
QPushButton* botaoCalendario(QWidget* pai, const char* objeto);
vcl::TwwDBGrid* grade(QWidget* pai, const char* objeto, bde::DataSource* fonte,
                      std::vector<vcl::GridColumn> colunas, bool somenteLeitura);
vcl::TDBNavigator* navegador(QWidget* pai, bde::DataSource* fonte);
// A screen's own table under the database alias.
bde::Table* tabela(QObject* dono, const QString& objeto, const QString& nomeTabela);
// Tab and Enter go through `ordem` one after the other.
void ordemDeTab(QWidget* dono, const std::vector<QWidget*>& ordem);

// The row of a page over its grid: the order choice and the incremental search.
QHBoxLayout* linhaDaBusca(QWidget* pagina, vcl::TwwKeyCombo* ordem, vcl::TwwIncrementalSearch* busca,
                          const QString& rotuloBusca = QStringLiteral("&Consulta"));
// The book buttons "&1", "&2" and "&T", named by `objetos`.
void botoesDeLivro(QWidget* pai, const char* const (&objetos)[3], QPushButton*& um, QPushButton*& dois,
                   QPushButton*& todos);

// A framed choice whose options stand side by side, each added by `opcao`.
QGroupBox* grupoDeOpcoes(QWidget* pai, const char* objeto, const QString& titulo);
QRadioButton* opcao(QGroupBox* grupo, const char* objeto, const QString& texto);

// Read-only values of `fonte` in `grupo`, one a row under its caption, each named `prefixo`_FIELD.
struct ValorMostrado {
    const char* texto;
    const char* campo;
};
void valoresMostrados(QGroupBox* grupo, bde::DataSource* fonte, const QString& prefixo,
                      std::initializer_list<ValorMostrado> linhas);

} // namespace finance::tela
