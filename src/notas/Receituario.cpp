/*
 * Issues the prescription of one nota from number to paper. EmiteReceita drives it: NumeraReceita
 * commits the number, the printer is set up and started, the dialog is shown, and the answers are
 * gathered with the client and the items into a DadosReceita that ImprimeReceita lays out by fixed
 * line counts. The dialog hands its choices back partly through the rows it leaves current in the
 * main form's shared tables, while everything else is read through cursors opened here. The number
 * is committed before the printer starts, so a run that stops later has still used it.
 */
#include "Receituario.h"

#include "ImpressoesRotinas.h"

#include "core/Auto0000.h"
#include "core/SharedTables.h"
#include "core/controls/CoreErrors.h"
#include "masterdata/Culturas.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "printers/printfast.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QPointer>
#include <QSqlQuery>
#include <QVariant>

#include <initializer_list>
#include <memory>

namespace notas {

namespace receituario {

// The main form's tables the dialog leaves on the chosen rows stay open until they are read.
class EmUso {
public:
    // Takes one use of each table in the list, and the destructor gives each back, so the pairing
    // holds on every way out of the scope, early returns and exceptions included.
    explicit EmUso(std::initializer_list<bde::Table*> tabelas) : m_tabelas(tabelas) {
        for (bde::Table* t : m_tabelas)
            core::AbreUso(t);
    }
    ~EmUso() {
        for (bde::Table* t : m_tabelas)
            core::FechaUso(t);
    }
    // A copy would release in its own destructor uses that it never took.
    EmUso(const EmUso&) = delete;
    EmUso& operator=(const EmUso&) = delete;

private:
    std::vector<bde::Table*> m_tabelas;
};

// Ends `quantas` empty lines; zero or less prints nothing. The page arithmetic in ImprimeReceita
// counts on one line per pass.
void vazias(printers::TPrintFast& pf, int quantas) {
    for (int i = 0; i < quantas; ++i)
        pf.Imprime(QString(), QString(), 0, true);
}

// Takes five lines: three of text and two blank. The number passed to Imprime is the column, and
// the final flag ends the line, so each pair of calls here shares one line.
void cabecalho(printers::TPrintFast& pf, const DadosReceita& d) {
    pf.Imprime(QString(), d.Cliente, 13, false);
    pf.Imprime(QString(), d.Art, 115, true);
    pf.Imprime(QString(), d.Endereco, 13, false);
    pf.Imprime(QString(), d.CidadeUf, 82, true);
    pf.Imprime(QString(), d.Cultura, 13, false);
    pf.Imprime(QString(), pf.FormataNumero(QStringLiteral("###,##0.00"), d.Area), 82, true);
    vazias(pf, 2);
}

// Takes exactly four lines, three of text and one blank; ImprimeReceita fills a short page by that
// figure, so a line added here must be counted there too. The left() cuts keep a long text from
// running into the next column: EPOCA starts at column 3 with a 6-character label and at most 31
// more, which ends before column 41.
void bloco(printers::TPrintFast& pf, const BlocoReceita& b) {
    pf.Imprime(QString(),
               QStringLiteral("PRODUTO INDICADO:") + b.Produto + QStringLiteral("   ") + b.Nome.left(60), 3,
               false);
    pf.Imprime(QString(), b.Un, 78, false);
    pf.Imprime(QString(),
               QStringLiteral("QUANT. A ADQUIRIR:") +
                   pf.FormataNumero(QStringLiteral("###,##0.00"), b.Quantidade),
               101, true);
    pf.Imprime(QString(), QStringLiteral("DIAGNOSTICO:") + b.Diagnostico.left(48), 3, false);
    pf.Imprime(QString(),
               QStringLiteral("DOSE:") + pf.FormataNumero(QStringLiteral("##,##0.00"), b.Dose) +
                   QLatin1Char(' ') + b.Unidade1,
               65, false);
    pf.Imprime(QString(), QStringLiteral("VAZÃO:") + b.Dosagem, 87, true);
    pf.Imprime(QString(), QStringLiteral("ÉPOCA:") + b.Epoca.left(31), 3, false);
    pf.Imprime(QString(), QStringLiteral("CARÊNCIA:") + b.Carencia.left(15), 41, false);
    pf.Imprime(QString(), QStringLiteral("EQUIP.:") + b.Equipamento.left(30), 65, false);
    pf.Imprime(QString(), QStringLiteral("FITO.:") + b.Fitotoxidade.left(27), 103, true);
    vazias(pf, 1);
}

// value(i) gives an empty string past the end of the list, so five lines are printed however many
// are filled in.
void responsavel(printers::TPrintFast& pf, const DadosReceita& d) {
    for (int i = 0; i < 5; ++i)
        pf.Imprime(QString(), d.Responsavel.value(i), 88, true);
}

} // namespace receituario

qint64 NumeraReceita(bde::Table& v, const OpcoesReceita& opcoes) {
    using namespace impressoes;
    using namespace receituario;
    // A cursor of its own: the main form's may stand in an edit of another screen.
    auto p = tabela(QStringLiteral("PARAMETR.DB"));
    // Without a row there is neither a counter to raise nor a row id to lock, so this stops before
    // the transaction begins.
    if (p->IsEmpty())
        throw core::Exception(QStringLiteral("Parâmetros do sistema não cadastrados (PARAMETR)."));
    bde::Database& db = *p->database();
    const QString nome = p->def().name;
    const qint64 linha = p->CurrentRow().id;
    const QStringList chave{QStringLiteral("_rowid_")};
    qint64 numero = 0;
    {
        // The three counters and the nota's number are one step: the parameters row stays locked from the
        // first number taken to the commit, so two workstations never give one prescription number.
        bde::Transaction t(db);
        // A CONT of 24 just moves on. A CONT of 25 raises ART, a null one counting as zero, and
        // puts CONT at ContNovaArt. EmiteReceita reads ART after this commit, so the prescription
        // that met 25 already goes out under the raised ART.
        const qint64 cont = db.takeNumber(nome, QStringLiteral("CONT"), chave, {linha});
        if (cont == 25)
            db.exec(QStringLiteral(
                        "UPDATE \"%1\" SET \"%2\" = COALESCE(\"%2\", 0) + 1, \"%3\" = ? WHERE _rowid_ = ?")
                        .arg(db.physicalName(nome), p->FieldByName(QStringLiteral("ART")).FieldName(),
                             p->FieldByName(QStringLiteral("CONT")).FieldName()),
                    {opcoes.ContNovaArt, linha})
                .finish();
        numero = db.takeNumber(nome, QStringLiteral("RECEITA"), chave, {linha});
        // The caller may already have the header in edit or insert; only a browsing one has to be
        // opened before RECEITA can be assigned.
        if (v.State() == bde::DataSetState::Browse) v.Edit();
        v.FieldByName(QStringLiteral("RECEITA")).SetAsInteger(int(numero));
        // Posted before the commit, so a header that cannot be saved throws past it and the
        // counters are not kept either.
        v.Post();
        t.commit();
    }
    db.touch();
    // The main form reads the parameters through another cursor, which must be refreshed to show
    // the new counters. It is left alone while in edit, so that what is being typed there is not
    // disturbed.
    bde::Table* hospedada = core::T_Inicial ? core::T_Inicial->wwtbl_parametros : nullptr;
    if (hospedada && hospedada->Active() && hospedada->State() == bde::DataSetState::Browse)
        hospedada->Refresh();
    return numero;
}

bool EmiteReceita(QWidget* dono, printers::TPrintFast& pf, bde::Table& v, const OpcoesReceita& opcoes) {
    using namespace impressoes;
    using namespace receituario;
    core::TT_Inicial& f = *core::T_Inicial;
    // Held to the end of the function, because the crop and the responsible are read from the
    // current rows of these tables after the dialog has gone.
    EmUso uso({f.Receita, f.wwtbl_parametros, f.Culturas, f.wwTbl_vendedor});
    // Remembered before numbering, since NumeraReceita may have assigned the new number and then
    // failed on the Post.
    const QVariant antes = v.FieldByName(QStringLiteral("RECEITA")).Value();
    try {
        NumeraReceita(v, opcoes);
    } catch (const std::exception& e) {
        // Both program exceptions carry a QString message, which keeps its accents; anything else
        // falls back to the text of what().
        const auto* banco = dynamic_cast<const bde::EDatabaseError*>(&e);
        const auto* sistema = dynamic_cast<const core::Exception*>(&e);
        vcl::MessageDlg(banco     ? banco->message()
                        : sistema ? sistema->message()
                                  : QString::fromUtf8(e.what()),
                        vcl::mtError, vcl::mbOK);
        // Nothing was written: the header keeps the number it had, so no untaken number is ever saved.
        if (v.State() != bde::DataSetState::Browse) v.FieldByName(QStringLiteral("RECEITA")).SetValue(antes);
        return false;
    }
    try {
        if (v.State() == bde::DataSetState::Browse) v.Edit();
    } catch (const bde::EDatabaseError& e) {
        // The number is the nota's already; the printout goes on.
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }

    auto ajuste = tabela(QStringLiteral("AjusteSist.db"));
    auto parametros = tabela(QStringLiteral("PARAMETR.DB"));
    // No titles: the preview's caption must not be the one a previous printout left.
    pf.HeaderData = printers::THeaderData{};
    pf.PageHeader = false;
    // Zero stands for both measures when AjusteSist has no row.
    pf.PageWidth = ajuste->IsEmpty() ? 0 : int(valor(*ajuste, "TLargura"));
    pf.QtLines = ajuste->IsEmpty() ? 0 : int(valor(*ajuste, "QLinhas"));
    pf.Preview = true;
    printers::ConfImpr(pf, *parametros);
    // Returning here leaves the number taken and stored in the nota, with nothing printed.
    if (!pf.Inicia()) return false;

    // The dialog may be destroyed as it closes; the guarded pointer then reads null and both
    // choices become empty strings, where a plain pointer would dangle.
    QPointer<masterdata::TFSeleciona> dialogo = new masterdata::TFSeleciona(dono);
    dialogo->ReceitaTomada = true;
    dialogo->ShowModal();
    const QString culturaEscolhida = dialogo ? dialogo->Cultura->text().trimmed() : QString();
    const QString responsavelEscolhido = dialogo ? dialogo->Responsavel->currentText() : QString();
    // Closed by its close box, the dialog leaves what was typed in its fields for the caller to post.
    if (f.wwtbl_parametros->State() != bde::DataSetState::Browse) {
        try {
            f.wwtbl_parametros->Post();
        } catch (const bde::EDatabaseError& e) {
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
            // Leaves the edit when the Post is refused, dropping what was typed; the form then
            // prints the values that are stored.
            f.wwtbl_parametros->Cancel();
        }
    }

    DadosReceita d;
    // This cursor is not the one the dialog edits, so it must be read again after the Post above
    // for ART and CIDADE to be current.
    parametros->Refresh();
    auto clientes = tabela(QStringLiteral("ACADCLIE.DB"));
    const QString codigoCliente = campo(v, "COD_CLIENTE");
    const bool cliente = acha(*clientes, "CODIGO", codigoCliente);
    // An unknown client gives empty fields: the form still shows the code, and the town line is a
    // lone slash.
    auto c = [&](const char* nome) { return cliente ? campo(*clientes, nome) : QString(); };
    d.Cliente = codigoCliente + QLatin1Char(' ') + c("NOME");
    d.Endereco = c("ENDERECO");
    d.CidadeUf = c("CIDADE") + QLatin1Char('/') + c("UF");
    d.Art = campo(*parametros, "ART");
    // The rows the dialog stands on count only when they are the ones chosen in it.
    bde::Table& culturas = *f.Culturas;
    bool ok = false;
    const double codigoCultura = culturaEscolhida.toDouble(&ok);
    // Compared as numbers, so a typed 007 matches code 7. Text that is no number, or a row
    // standing elsewhere, prints a blank crop.
    if (ok && !culturas.IsEmpty() && valor(culturas, "Codigo") == codigoCultura)
        d.Cultura = campo(culturas, "Codigo") + QLatin1Char(' ') + campo(culturas, "Descricao");
    else
        d.Cultura = QStringLiteral(" ");
    bde::Table& vendedores = *f.wwTbl_vendedor;
    // The name chosen must equal the one on the current row; otherwise all the responsible's data
    // stay empty, though the list still has five entries.
    const bool tecnico = !vendedores.IsEmpty() && !responsavelEscolhido.isEmpty() &&
                         campo(vendedores, "NOME") == responsavelEscolhido;
    auto r = [&](const char* nome) { return tecnico ? campo(vendedores, nome) : QString(); };
    d.Responsavel = {r("CODIGO") + QLatin1Char(' ') + r("NOME"), r("FAX"), r("CPF"), r("ENDERECO"),
                     r("CIDADE") + QLatin1Char('/') + r("UF")};
    const QDate emissao = v.FieldByName(QStringLiteral("DT_EMISS")).AsDate();
    d.LocalData = campo(*parametros, "CIDADE") + QStringLiteral(", ") +
                  (emissao.isValid() ? rtl::DateToStr(emissao) : QString());

    auto itens = doDocumento(QStringLiteral("VENDITEM.DB"), QStringLiteral("CONTROLE;SEQ_PRODUTO"),
                             v.FieldByName(QStringLiteral("CONTROLE")).AsInteger());
    auto receitas = tabela(QStringLiteral("AcadReceita.db"));
    auto produtos = tabela(QStringLiteral("ACADPROD.DB"));
    qint64 area = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        const QString produto = campo(*itens, "COD_PRODUTO");
        // An item whose product has no prescription row is left out of the form and adds nothing
        // to the area.
        if (!acha(*receitas, "COD_PRODUTO", produto)) continue;
        BlocoReceita b;
        b.Produto = campo(*receitas, "COD_PRODUTO");
        b.Nome = produtos->Lookup(QStringLiteral("CODIGO"), {b.Produto}, QStringLiteral("NOME")).toString();
        b.Un = campo(*receitas, "UN");
        b.Quantidade = valor(*itens, "QUANTIDADE");
        b.Diagnostico = campo(*receitas, "DIAGNOSTICO");
        b.Dose = valor(*receitas, "DOSE");
        b.Unidade1 = campo(*receitas, "UNIDADE1");
        b.Dosagem = campo(*receitas, "DOSAGEM");
        b.Epoca = campo(*receitas, "EPOCA");
        b.Carencia = campo(*receitas, "CARENCIA");
        b.Equipamento = campo(*receitas, "EQUIPAMENTO");
        b.Fitotoxidade = campo(*receitas, "FITOTOXIDADE");
        // Each item's area is rounded to four decimals and summed as whole ten-thousandths, so the
        // total gathers no floating-point drift. A quantity of 10 at dose 3 adds 33333; two such
        // items make 66666, that is 6.6666, printed as 6.67. A zero dose is skipped, as it would
        // divide by zero.
        if (b.Dose != 0) area += rtl::Round(b.Quantidade / b.Dose * 10000);
        d.Blocos.push_back(b);
    }
    d.Area = double(area) / 10000;

    ImprimeReceita(pf, d, opcoes);
    return true;
}

void ImprimeReceita(printers::TPrintFast& pf, const DadosReceita& d, const OpcoesReceita& opcoes) {
    using namespace impressoes;
    using namespace receituario;
    // The spacing is set before the first line, since every count below is in lines of this
    // height. A full page's cycle is 44 lines: heading 5, five blocks 20, and footer with its
    // blanks 19.
    pf.ImprimeCodigo(printers::OitoLinhas);
    vazias(pf, 7);
    cabecalho(pf, d);
    int naPagina = 0;
    for (size_t i = 0; i < d.Blocos.size(); ++i) {
        bloco(pf, d.Blocos[i]);
        if (++naPagina < 5) continue;
        vazias(pf, 1);
        pf.Imprime(QString(), d.LocalData, 5, true);
        vazias(pf, 1);
        responsavel(pf, d);
        vazias(pf, 11);
        naPagina = 0;
        // With five products and FechaSempre off, the run ends after the footer; a sixth product
        // brings a new heading and, later, the closing block.
        if (opcoes.FechaSempre || i + 1 < d.Blocos.size()) cabecalho(pf, d);
    }
    if (naPagina > 0 || opcoes.FechaSempre) {
        // The closing block stands where a full page's footer stands.
        if (naPagina > 0) vazias(pf, 4 * (5 - naPagina) - 1);
        vazias(pf, 2);
        pf.Imprime(QString(), d.LocalData, 5, true);
        vazias(pf, 2);
        responsavel(pf, d);
        vazias(pf, 3);
    }
    pf.ImprimeCodigo(printers::SeisLinhas);
    pf.Finaliza();
    // Pending events are handled before returning, so other handlers of the program may run at
    // this point.
    QCoreApplication::processEvents();
}

} // namespace notas
