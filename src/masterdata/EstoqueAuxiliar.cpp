/*
 * Adapts the adjustment screen to movements classified by a fiscal code and a client. The
 * inherited flow still starts, numbers and saves the row; this class adds fields to the form,
 * refuses to save without a code, and replaces the stock posting. The code decides the book, "S"
 * or "N": both keep day rows with a running balance, and only "S" also changes the product's own
 * balance. Each posting adds a history row as well.
 */
#include "EstoqueAuxiliar.h"

#include "RelEstoque.h"
#include "core/Auto0000.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGridModel.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace masterdata {

namespace estoqueaux {

// Converts a field of the current row to Currency, so that balances are summed in that type and
// become doubles again only when stored.
rtl::Currency quantia(const bde::Table& t, const char* campo) {
    return rtl::Currency::fromDouble(t.FieldByName(QLatin1String(campo)).AsFloat());
}

// Hiding the field alone would leave its caption on the form. A field without a label is accepted.
void escondeLinha(QFormLayout* f, QWidget* campo) {
    if (QWidget* l = f->labelForField(campo)) l->hide();
    campo->hide();
}

} // namespace estoqueaux

using namespace estoqueaux;

// Runs on the finished base form, so it hides, moves and inserts instead of building. The hidden
// widgets must still exist, because base methods go on using them.
TF_AjusteAuxiliar::TF_AjusteAuxiliar(QWidget* owner) : TF_AjusteEst(owner) {
    setObjectName(QStringLiteral("F_AjusteAuxiliar"));
    // The note becomes optional, both when leaving the field and when saving.
    m_exigeObservacao = false;
    escondeLinha(m_campos, cbEmpresa);
    escondeLinha(m_saldos, lbl_saldoLoja);
    escondeLinha(m_saldos, lbl_saldoDeposito);
    DBEdit_REGISTRO->setVisible(true);
    DBEdit_REGISTRO->SetReadOnly(true);
    // Moves the register number out of the page's column and into the form, as its last row.
    m_campos->addRow(QStringLiteral("Registro:"), DBEdit_REGISTRO);

    const QString dica = QStringLiteral("(...) Acessa Tabela de Códigos Fiscais");
    Ind = new vcl::TwwDBLookupComboDlg(Manutencao);
    Ind->SetCaption(QStringLiteral("Índices"));
    Ind->SetColumns(
        {{"CODIGO", QStringLiteral("CODIGO"), 6}, {"DESCRICAO", QStringLiteral("DESCRICAO"), 30}});
    Ind->SetLookupField(QStringLiteral("CODIGO"));
    Ind->setObjectName(QStringLiteral("Ind"));
    Ind->SetDataSource(wwsrc);
    Ind->SetDataField(QStringLiteral("INDICE"));
    Ind->setToolTip(dica);
    lbl_indice = new QLabel(Manutencao);
    lbl_indice->setObjectName(QStringLiteral("lbl_indice"));
    DBEdit_CLIENTE = new vcl::TwwDBLookupComboDlg(Manutencao);
    DBEdit_CLIENTE->SetCaption(QStringLiteral("Clientes"));
    DBEdit_CLIENTE->SetColumns({{"CODIGO", QStringLiteral("CODIGO"), 6},
                                {"NOME", QStringLiteral("Nome"), 40},
                                {"CIDADE", QStringLiteral("Cidade"), 25}});
    DBEdit_CLIENTE->SetLookupField(QStringLiteral("CODIGO"));
    DBEdit_CLIENTE->setObjectName(QStringLiteral("DBEdit_CLIENTE"));
    DBEdit_CLIENTE->SetDataSource(wwsrc);
    DBEdit_CLIENTE->SetDataField(QStringLiteral("CLIENTE"));
    DBEdit_CLIENTE->setToolTip(dica);
    lbl_cliente = new QLabel(Manutencao);
    lbl_cliente->setObjectName(QStringLiteral("lbl_cliente"));
    auto* auxiliar = new QHBoxLayout;
    auxiliar->addWidget(Ind);
    auxiliar->addWidget(lbl_indice, 1);
    auto* cliente = new QHBoxLayout;
    cliente->addWidget(DBEdit_CLIENTE);
    cliente->addWidget(lbl_cliente, 1);
    // Positions count the hidden company row: date 0, product 1, company 2, so these two land at 3
    // and 4 and push the entry quantity down to 5.
    m_campos->insertRow(3, QStringLiteral("Auxiliar"), auxiliar);
    m_campos->insertRow(4, QStringLiteral("Cliente"), cliente);
    setTabOrder(DBEdit_DATA, Ind);
    setTabOrder(Ind, DBEdit_CLIENTE);
    setTabOrder(DBEdit_CLIENTE, DBEdit_ENTRADA);

    Bbtn_relatorio = new QPushButton(QStringLiteral("Relatório"), this);
    Bbtn_relatorio->setObjectName(QStringLiteral("Bbtn_relatorio"));
    Bbtn_relatorio->setAutoDefault(false);
    // Item 1 of the main layout is the base's bottom button row. Position 1 inside it comes after
    // the stretch and before the help button.
    if (auto* baixo = qobject_cast<QBoxLayout*>(layout()->itemAt(1)->layout()))
        baixo->insertWidget(1, Bbtn_relatorio);
    // Each click opens a new report window, which deletes itself when closed.
    connect(Bbtn_relatorio, &QPushButton::clicked, this, [this] {
        auto* r = new TRelEstoque(this);
        r->setAttribute(Qt::WA_DeleteOnClose);
        r->Show();
    });

    // Shows the description of the code just left. The code itself reaches the row through the
    // field binding.
    OnExit(Ind, [this] {
        const QString codigo = Ind->text().trimmed();
        lbl_indice->setText(core::T_Inicial->wwTbl_cfop
                                ->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("DESCRICAO"))
                                .toString());
    });
    // Fills the client code to six characters, whatever the ZERO parameter says, so "42" is stored
    // as "000042". The field is written directly because the code changed after it was typed.
    // Stored rows are left alone.
    OnExit(DBEdit_CLIENTE, [this] {
        if (wwTAjuste->State() != bde::DataSetState::Insert) return;
        QString codigo = DBEdit_CLIENTE->text().trimmed();
        while (codigo.size() < 6)
            codigo.prepend(QLatin1Char('0'));
        wwTAjuste->FieldByName(QStringLiteral("CLIENTE")).SetAsString(codigo);
        lbl_cliente->setText(core::T_Inicial->wwtbl_clientes
                                 ->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("NOME"))
                                 .toString());
    });
}

TF_AjusteAuxiliar::~TF_AjusteAuxiliar() = default;

// The base opens its own tables first. The two lookup tables are then put in use before the
// lookups receive them.
void TF_AjusteAuxiliar::FormShow() {
    TF_AjusteEst::FormShow();
    core::AbreUso(core::T_Inicial->wwTbl_cfop);
    core::AbreUso(core::T_Inicial->wwtbl_clientes);
    Ind->SetLookupTable(core::T_Inicial->wwTbl_cfop);
    DBEdit_CLIENTE->SetLookupTable(core::T_Inicial->wwtbl_clientes);
}

// The base closes first, cancelling any pending row, and the two tables taken in FormShow are
// released after it.
void TF_AjusteAuxiliar::FormClose(vcl::TCloseAction& action) {
    TF_AjusteEst::FormClose(action);
    core::FechaUso(core::T_Inicial->wwTbl_cfop);
    core::FechaUso(core::T_Inicial->wwtbl_clientes);
}

// The labels are filled only on leaving their fields, so the names from the previous adjustment
// are cleared here.
void TF_AjusteAuxiliar::AoAcharProduto() {
    lbl_indice->clear();
    lbl_cliente->clear();
    Ind->setFocus();
}

// Works out the book from the fiscal code in the current adjustment row. Empty means no code was
// given, and PodeGravar refuses that. It is called before the row is posted and again after, so
// the table must stay on that row.
QString TF_AjusteAuxiliar::Livro() const {
    const QString indice = wwTAjuste->FieldByName(QStringLiteral("INDICE")).AsString().trimmed();
    if (indice.isEmpty()) return {};
    const QString fora =
        core::T_Inicial->wwTbl_cfop->Lookup(QStringLiteral("CODIGO"), {indice}, QStringLiteral("FORA_ESTB"))
            .toString();
    // Only "Sim" in FORA_ESTB selects "N"; any other value gives "S".
    return fora == QLatin1String("Sim") ? QStringLiteral("N") : QStringLiteral("S");
}

// A refusal leaves the new row pending with the focus on the missing code, so the user can fill it
// in and save again.
bool TF_AjusteAuxiliar::PodeGravar() {
    // Without an operation code the movement would belong to no book.
    if (Livro().isEmpty()) {
        vcl::MessageDlg(QStringLiteral("Informe o Código Fiscal!"), vcl::mtWarning, vcl::mbOK);
        Ind->setFocus();
        return false;
    }
    return true;
}

// Takes the place of the base posting and does not call it. It finds the book's present balance,
// adds the movement, stores it in the day's row, updates the product for "S", and writes the
// history. It runs inside the caller's transaction, so throwing abandons all of it.
void TF_AjusteAuxiliar::Lanca(const QString& codigo, const QDate& dia, double entrada, double saida) {
    core::TT_Inicial* f = core::T_Inicial;
    const QString livro = Livro();
    const bool segundo = livro == QLatin1String("N");
    bde::Table* produtos = f->wwtbl_produto;
    // Also places the shared product table on the row that is read and edited further down.
    if (!produtos->Locate(QStringLiteral("CODIGO"), {codigo}))
        throw core::Exception(QStringLiteral("Produto não Cadastrado..."));
    const rtl::Currency movimento = rtl::Currency::fromDouble(entrada) - rtl::Currency::fromDouble(saida);

    // The product's rows in date order, read and written through a cursor of this screen's own.
    bde::Table dias;
    dias.SetDatabaseName(f->wwtbl_mvtoprod->DatabaseName());
    dias.SetTableName(f->wwtbl_mvtoprod->TableName());
    dias.Open();
    dias.SetIndexFieldNames(QStringLiteral("PRODUTO;DATA"));
    dias.SetRange({codigo}, {codigo});
    // Tests the current day row. Only "N" marks the second book; a row with anything else, blank
    // included, belongs to the first.
    const auto doLivro = [&] {
        return (dias.FieldByName(QStringLiteral("AUXILIAR")).AsString() == QLatin1String("N")) == segundo;
    };
    // The book's balance as it stands when recording: the latest "N" row, or the product's balance.
    rtl::Currency base = quantia(*produtos, "SALDO_ATU");
    if (segundo) {
        // A product with no "N" row yet starts that book from zero.
        base = rtl::Currency();
        // Walks back from the newest row to the first match. The Bof test ends the search when
        // none matches, and an empty range never enters the loop.
        for (dias.Last(); !dias.IsEmpty(); dias.Prior()) {
            if (doLivro()) {
                base = quantia(dias, "SALDO");
                break;
            }
            if (dias.Bof()) break;
        }
    }
    const rtl::Currency novo = base + movimento;

    bool achou = false;
    // Each book has its own row for a day, so both the date and the book must match before a row
    // is reused.
    for (dias.First(); !dias.Eof(); dias.Next())
        if (dias.FieldByName(QStringLiteral("DATA")).AsDate() == dia && doLivro()) {
            achou = true;
            break;
        }
    if (achou) {
        dias.Edit();
    } else {
        dias.Append();
        dias.FieldByName(QStringLiteral("PRODUTO")).SetAsString(codigo);
        dias.FieldByName(QStringLiteral("DATA")).SetAsDate(dia);
        // Both totals start at zero so that the additions below have a number to add to.
        dias.FieldByName(QStringLiteral("ENTRADA")).SetAsFloat(0);
        dias.FieldByName(QStringLiteral("SAIDA")).SetAsFloat(0);
    }
    // Adds to the day's total: a row with 4 in ENTRADA and a new entry of 3 ends with 7.
    if (entrada != 0)
        dias.FieldByName(QStringLiteral("ENTRADA"))
            .SetAsFloat((quantia(dias, "ENTRADA") + rtl::Currency::fromDouble(entrada)).toDouble());
    if (saida != 0)
        dias.FieldByName(QStringLiteral("SAIDA"))
            .SetAsFloat((quantia(dias, "SAIDA") + rtl::Currency::fromDouble(saida)).toDouble());
    dias.FieldByName(QStringLiteral("SALDO")).SetAsFloat(novo.toDouble());
    dias.FieldByName(QStringLiteral("AUXILIAR")).SetAsString(livro);
    dias.Post();

    // The balance of "N" is kept in its day rows alone, so the product is left untouched for it.
    if (!segundo) {
        produtos->Edit();
        produtos->FieldByName(QStringLiteral("SALDO_ATU")).SetAsFloat(novo.toDouble());
        produtos->Post();
    }

    const QString cliente = wwTAjuste->FieldByName(QStringLiteral("CLIENTE")).AsString();
    bde::Table* h = f->wwtbl_Histo;
    if (!h->Active()) h->Open();
    h->Append();
    h->FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(codigo);
    // Read after the product was posted, so for "S" it is the new balance.
    h->FieldByName(QStringLiteral("ESTOQUE"))
        .SetAsFloat(produtos->FieldByName(QStringLiteral("SALDO_ATU")).AsFloat());
    // TIPO and QUANTIDADE use the same test and so agree: an entry writes "1" with its quantity,
    // otherwise "2" goes with the exit.
    h->FieldByName(QStringLiteral("TIPO"))
        .SetAsString(entrada != 0 ? QStringLiteral("1") : QStringLiteral("2"));
    h->FieldByName(QStringLiteral("DATA_NOTA")).SetAsString(dia.toString(QStringLiteral("dd/MM/yyyy")));
    h->FieldByName(QStringLiteral("DATA_NOTA1")).SetAsDate(dia);
    // The adjustment's register number serves as the note number. It is final by now, since the
    // row was renumbered and posted before this call.
    h->FieldByName(QStringLiteral("NRO_NOTA"))
        .SetAsString(QString::number(wwTAjuste->FieldByName(QStringLiteral("REGISTRO")).AsInteger()));
    h->FieldByName(QStringLiteral("SER_NOTA")).SetAsString(QStringLiteral("AE"));
    h->FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(entrada != 0 ? entrada : saida);
    h->FieldByName(QStringLiteral("NOME_CLI"))
        .SetAsString(QStringLiteral("(*) ") +
                     f->wwtbl_clientes->Lookup(QStringLiteral("CODIGO"), {cliente}, QStringLiteral("NOME"))
                         .toString());
    h->FieldByName(QStringLiteral("AUXILIAR")).SetAsString(livro);
    h->Post();
    // The rows were written through a separate cursor, so the shared table is refreshed to show
    // them.
    if (f->wwtbl_mvtoprod->Active()) f->wwtbl_mvtoprod->Refresh();
}

} // namespace masterdata
