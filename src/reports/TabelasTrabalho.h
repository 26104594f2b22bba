#pragma once
// What the daily summary and the receivables by seller share: their work tables, kept per workstation in
// its own folder (two workstations running a report at once never mix their rows), the optional tables of
// the data folder, the type-table accumulator and the period check before a run.
#include <QString>

#include <functional>
#include <memory>

class QBoxLayout;
class QHBoxLayout;
class QLineEdit;
class QObject;
class QPushButton;
class QStatusBar;
class QWidget;

namespace bde {
class Table;
}
namespace vcl {
class TForm;
class TMaskEdit;
} // namespace vcl

namespace reports {

class ImpressoraTexto;

inline const QString kMascaraPeriodo = QStringLiteral("!99/99/0000;1;_");

// The text of a field of the current row.
QString TextoCampo(const bde::Table& tabela, const char* campo);
// NOME of the register row with this CODIGO (sellers, payment forms); empty when there is none.
QString NomePorCodigo(bde::Table& tabela, const QString& codigo);

// A period edit of the report screens: day/month/year mask, bold.
vcl::TMaskEdit* EditPeriodo(QWidget* pai, const char* nome);
// "Período" with the two period edits, "a" between them, as a row of a report screen.
QHBoxLayout* LinhaPeriodo(QWidget* tela, vcl::TMaskEdit*& inicio, vcl::TMaskEdit*& fim);
// A caption with a pair of range edits, "a" between them, as a row of a report screen.
QHBoxLayout* LinhaFaixa(QWidget* tela, const QString& rotulo, QLineEdit* inicio, QLineEdit* fim);
// The blue bold "working" line of the report screens.
QStatusBar* BarraStatus(QWidget* tela);
// PARAMETR (firm name) and AjusteSist (lines per page) as the text reports of a screen read them.
void TabelasCabecalho(QObject* dono, bde::Table*& parametros, bde::Table*& ajuste);
// Those two and the text printer of a screen that prints its own report.
void TabelasCabecalho(QWidget* tela, bde::Table*& parametros, bde::Table*& ajuste,
                      std::unique_ptr<ImpressoraTexto>& impressora);
// Runs a report, showing a database or system failure in a box rather than passing it on; false when it
// failed.
bool SemFalhaSolta(const std::function<void()>& relatorio);
// Adds a register row (code and name) to a pick list unless a row with that Codigo is there already.
void IncluiNaLista(bde::Table& lista, double codigo, const QString& nome);
// "&Gerar" and "&Sair" (hint "Fecha esta Janela") side by side.
QHBoxLayout* BotoesGerarSair(QWidget* tela, QPushButton*& gerar, QPushButton*& sair);
// Those two at the right, as the last row of a report screen: "&Gerar" runs `aoGerar`, "&Sair" closes the
// screen. With `status` (not null), the "working" line goes under them.
void BotoesDoRelatorio(vcl::TForm& tela, QBoxLayout* layout, QPushButton*& gerar, QPushButton*& sair,
                       QStatusBar** status, const std::function<void()>& aoGerar);
// QLinhas of AjusteSist (lines per page of the text reports), 60 without a row.
int LinhasPorPagina();

// Finishes a started text report that a failure cut short, dropping it instead of showing its preview;
// `Feito` before the report's own Finaliza.
class RelatorioIniciado {
public:
    explicit RelatorioIniciado(ImpressoraTexto& pf) : m_pf(pf) {}
    ~RelatorioIniciado();
    RelatorioIniciado(const RelatorioIniciado&) = delete;
    RelatorioIniciado& operator=(const RelatorioIniciado&) = delete;
    void Feito() { m_feito = true; }

private:
    ImpressoraTexto& m_pf;
    bool m_feito = false;
};

// Declares RelDiario, Impressao4, Impressao1 (work tables) and DadosVenda, Pagamentos (optional).
void DeclaraTabelasTrabalho();
// A work table of this workstation, open.
bde::Table* TabelaTrabalho(QObject* dono, const QString& nome);
// Whether the data folder holds the table; an optional table is never created by reading it.
bool TabelaExiste(const QString& nome);
// Adds `valor` to the TOTAL of the row whose label field holds `rotulo`, appending the row when there is
// none. The label is cut to the field's width first, so a long label finds the row it made.
void SomaTipo(bde::Table& tabela, const QString& campoRotulo, const QString& rotulo, double valor);
// Both period texts must be dates and the first not later than the last; otherwise the message is shown,
// the focus goes to the edit in error and false is returned.
bool ConfirmaPeriodo(vcl::TMaskEdit* inicio, vcl::TMaskEdit* fim);

} // namespace reports
