// The purchase screen: the keys of a new note, the checks of the header, the product box, the item
// arithmetic, the serial numbers and the names shown beside the codes.
#include "Auto0011.h"
#include "ComprasLancamentos.h"
#include "EditItem1.h"
#include "Falhas.h"

#include "core/Auto0000.h"
#include "core/CodigoFiscal.h"
#include "core/Registry.h"
#include "core/Validac.h"
#include "core/ValidacCalculos.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace finance {

namespace comprascampos {

// Fills with zeros on the left: "12" with width 6 gives "000012", while a code already that long
// comes back whole. An empty code would become "000000", so callers test for empty first.
QString preenchido(const QString& codigo, int largura) {
    return codigo.size() >= largura ? codigo : codigo.rightJustified(largura, QLatin1Char('0'));
}

// Gives an empty text for a null table, an empty code, a code not found and a blank field alike. A
// caller that must know whether the code exists therefore asks for CODIGO itself as the result. A
// closed table is opened on first use.
QString daTabela(bde::Table* t, const QString& codigo, const QString& resultado) {
    if (!t || codigo.isEmpty()) return {};
    if (!t->Active()) t->Open();
    return t->Lookup(QStringLiteral("CODIGO"), {codigo}, resultado).toString();
}

// A number typed as the screens show it ("1.234,56").
double lido(const QString& texto) {
    // The points go first and the comma becomes the decimal point afterwards: "1.234,56" turns
    // into "1234,56", then "1234.56". The other order would drop the decimal mark as well. Text
    // that is no number gives 0.
    QString t = core::TiraCaracter(texto.trimmed(), QStringLiteral("."));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

} // namespace comprascampos

namespace cc = comprascampos;

// ---------------------------------------------------------------- shared helpers

bool TCompras::segundoLivro() const {
    // The setting is a text and only "Sim" counts as yes; a closed or empty settings table means
    // no.
    bde::Table* a = core::T_Inicial->T_AjusteSist;
    if (!a->Active() || a->IsEmpty()) return false;
    return a->FieldByName(QStringLiteral("Auxiliar")).AsString().trimmed() == QLatin1String("Sim");
}

// The settings table is not opened here, so while it is closed or empty each setting reads as
// false and the steps that depend on it are skipped.
bool TCompras::ajuste(const char* nome) const {
    bde::Table* a = core::T_Inicial->T_AjusteSist;
    if (!a->Active() || a->IsEmpty()) return false;
    return a->FieldByName(QLatin1String(nome)).AsBoolean();
}

// An empty table normally has no row to read, but during an insert the row being typed exists and
// is read. That is why emptiness counts only in Browse.
QString TCompras::campo(const char* nome) const {
    const bde::Table& t = *wwTbl_compras;
    if (!t.Active() || (t.IsEmpty() && t.State() == bde::DataSetState::Browse)) return {};
    return t.FieldByName(QLatin1String(nome)).AsString().trimmed();
}

QString TCompras::doItem(const char* nome) const {
    const bde::Table& t = *wwTbl_itens;
    if (!t.Active() || (t.IsEmpty() && t.State() == bde::DataSetState::Browse)) return {};
    return t.FieldByName(QLatin1String(nome)).AsString().trimmed();
}

// Gives 0 when there is no row, so the arithmetic below can use it without checks of its own.
double TCompras::numero(bde::Table* t, const char* nome) const {
    if (!t->Active() || (t->IsEmpty() && t->State() == bde::DataSetState::Browse)) return 0;
    return t->FieldByName(QLatin1String(nome)).AsFloat();
}

// Starts an edit only from Browse and only on an existing row. A row already in edit or insert
// stays as it is, so handlers can call this before each write.
void TCompras::editaCompra() {
    if (wwTbl_compras->State() == bde::DataSetState::Browse && !wwTbl_compras->IsEmpty())
        wwTbl_compras->Edit();
}

void TCompras::editaItem() {
    if (wwTbl_itens->State() == bde::DataSetState::Browse && !wwTbl_itens->IsEmpty()) wwTbl_itens->Edit();
}

void TCompras::avisa(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK);
}

void TCompras::erro(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtError, vcl::mbOK);
}

// Takes the exception as a pointer, so a catch (...) block can pass on whatever was thrown through
// std::current_exception().
void TCompras::falhou(const std::exception_ptr& falha) {
    erro(MensagemDaFalha(falha));
}

void TCompras::preenche_labels() {
    core::TT_Inicial& f = *core::T_Inicial;
    Label_fornec->setText(cc::daTabela(f.wwTbl_forn, campo("COD_FORNEC"), QStringLiteral("NOME")));
    // The note keeps the code with points, which the register may not, so the registered form is
    // worked out before the description is looked up.
    Label_cfop->setText(cc::daTabela(f.wwTbl_cfop, core::CfopCadastrado(*f.wwTbl_cfop, campo("CFOP")),
                                     QStringLiteral("DESCRICAO")));
    Label_obser->setText(cc::daTabela(f.wwtbl_observ, campo("COD_OBSER"), QStringLiteral("DESCRICAO")));
    Label_conta->setText(cc::daTabela(f.wwTbl_PlanoCta, campo("CONTA"), QStringLiteral("NOME")));
    // The payment form of the note's payables: a note with payables is no cash purchase.
    const QString forma = wwTbl_pagar->IsEmpty()
                              ? QString()
                              : wwTbl_pagar->FieldByName(QStringLiteral("FORMA_PAGTO")).AsString().trimmed();
    B_fpgt->setText(forma);
    Label_fpgt->setText(
        forma.isEmpty()
            ? QString()
            : f.wwtbl_Fpagto->Lookup(QStringLiteral("CODIGO"), {forma}, QStringLiteral("NOME")).toString());
    const QString freteNota = campo("FRETE_NOTA");
    // Qt does not let the checked button of an exclusive pair be unchecked. Exclusivity is lifted
    // for a moment so that a note with a blank FRETE_NOTA shows neither button checked, instead of
    // keeping the choice of the note before.
    frete_sim->setAutoExclusive(false);
    frete_nao->setAutoExclusive(false);
    frete_sim->setChecked(freteNota == QLatin1String("Sim"));
    frete_nao->setChecked(freteNota == QString::fromUtf8("Não"));
    frete_sim->setAutoExclusive(true);
    frete_nao->setAutoExclusive(true);
}

// ---------------------------------------------------------------- the keys of a new note

void TCompras::bbtn_incluirClick() {
    livro(QString());
    // Edit_FornecExit locks these boxes once a key is complete, so they are unlocked before the
    // next note is typed.
    for (vcl::TMaskEdit* e : {Edit_nota, MEdit_serie, Auxiliar}) {
        e->setEnabled(true);
        e->SetText(QString());
    }
    Edit_Fornec->setEnabled(true);
    Edit_Fornec->clear();
    Edit_nota->setFocus();
}

// Only a whole number is taken, and it is filled to six digits ("123" becomes "000123"), the form
// in which Edit_FornecExit searches for it and stores it. A refused number puts the focus back on
// the box.
void TCompras::Edit_notaExit() {
    const QString nota = Edit_nota->Text().trimmed();
    if (nota.isEmpty()) {
        avisa(QStringLiteral("Necessário Informar Nota Fiscal !!!"));
        Edit_nota->setFocus();
        return;
    }
    if (!core::ValidaInteiro(nota)) {
        avisa(QStringLiteral("Nota Fiscal deve ser um Número !!"));
        Edit_nota->setFocus();
        return;
    }
    Edit_nota->SetText(cc::preenchido(nota, 6));
}

// Completes the key of a note: an existing one is shown in the grid, an unknown one is started as
// a new row. A blank supplier or a blank note number ends the method without either.
void TCompras::Edit_FornecExit() {
    const QString digitado = Edit_Fornec->text().trimmed();
    if (digitado.isEmpty()) return;
    const QString codigo = cc::preenchido(digitado, 6);
    Edit_Fornec->setText(codigo);
    core::TT_Inicial& f = *core::T_Inicial;
    // CODIGO is asked for as the result, so a supplier registered without a name is not taken for
    // a missing one.
    if (cc::daTabela(f.wwTbl_forn, codigo, QStringLiteral("CODIGO")).isEmpty()) {
        avisa(QStringLiteral("Fornecedor não Cadastrado !!"));
        Edit_Fornec->setFocus();
        return;
    }
    const QString nota = Edit_nota->Text().trimmed();
    if (nota.isEmpty()) return;
    const QString serie = MEdit_serie->Text().trimmed();
    // The key is settled from here on; the boxes stay locked until bbtn_incluirClick opens them
    // again.
    for (QWidget* w : {static_cast<QWidget*>(Edit_nota), static_cast<QWidget*>(Auxiliar),
                       static_cast<QWidget*>(MEdit_serie), static_cast<QWidget*>(Edit_Fornec)})
        w->setEnabled(false);
    try {
        // FindKey matches its values to the index fields by position, so this order has to be that
        // of the three values passed below.
        wwTbl_compras->SetIndexFieldNames(QStringLiteral("NRO_NOTA;SER_NOTA;COD_FORNEC"));
        // A blank series is searched for as null, not as an empty text, because a new note without
        // a series leaves SER_NOTA unwritten.
        if (wwTbl_compras->FindKey({nota, serie.isEmpty() ? QVariant() : QVariant(serie), codigo})) {
            wwDBGrid1->setFocus();
            return;
        }
        // Marks the note as new; the delete, leave and navigation controls are shut while its row
        // is being started.
        Inclusao = true;
        bbtn_exclui->setEnabled(false);
        bbtn_sair->setEnabled(false);
        Navegador->setEnabled(false);
        wwTbl_compras->Append();
        wwTbl_compras->FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(nota);
        wwTbl_compras->FieldByName(QStringLiteral("AUXILIAR")).SetAsString(Auxiliar->Text().trimmed());
        if (!serie.isEmpty()) wwTbl_compras->FieldByName(QStringLiteral("SER_NOTA")).SetAsString(serie);
        wwTbl_compras->FieldByName(QStringLiteral("COD_FORNEC")).SetAsString(codigo);
        // The amounts start at zero, so a new note shows figures instead of blank fields.
        for (const char* c : {"ICM_BCALC", "IPI_BCALC", "VL_ICM", "VL_IPI", "ICM_ISENT", "IPI_ISENT",
                              "ICM_OUTRA", "IPI_OUTRA", "TOT_NOTA", "D_TOTNT", "D_ICMV", "D_IPIV"})
            wwTbl_compras->FieldByName(QLatin1String(c)).SetAsFloat(0);
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
        return;
    }
    // The pages are switched first, so that the date box is on a visible page when it is given the
    // focus.
    AbaSuperior->SetActivePage(1);
    AbaInferior->SetActivePage(0);
    preenche_labels();
    DBEdit_dtemiss->setFocus();
    // Called directly as well, so the date does not depend on the enter event. If that event
    // already filled it, the second call finds a valid date and changes nothing.
    preencheData(DBEdit_dtemiss);
}

// ---------------------------------------------------------------- header fields

// A date entered while empty is today.
void TCompras::preencheData(vcl::TDBEdit* data) {
    if (wwTbl_compras->IsEmpty() && wwTbl_compras->State() == bde::DataSetState::Browse) return;
    bde::Field& c = wwTbl_compras->FieldByName(data->DataField());
    // A date already there is kept, so entering the box again never moves an old note to today.
    if (!c.IsNull() && c.AsDate().isValid()) return;
    editaCompra();
    c.SetAsDate(win::Clock::today());
}

// Checks the fiscal code of the header and says whether the note may go on. A blank code passes; a
// refusal shows its reason and returns the focus to the box.
bool TCompras::confereCfop() {
    core::TT_Inicial& f = *core::T_Inicial;
    const QString digitado = campo("CFOP");
    const QString digitos = core::DigitosDoCfop(digitado);
    if (digitos.isEmpty()) return true;
    // The field keeps its mask's points ("9.99.9"), whatever the register holds: the code is found there by
    // its digits.
    const QString mascarado =
        digitos.left(1) + QLatin1Char('.') + digitos.mid(1, 2) + QLatin1Char('.') + digitos.mid(3);
    // Four digits are written back in the mask's form: "1102" gives "1", "10" and "2", stored as
    // "1.10.2". A code of another length is left as typed, and an equal one does not put the note
    // in edit.
    if (digitos.size() == 4 && mascarado != digitado) {
        editaCompra();
        wwTbl_compras->FieldByName(QStringLiteral("CFOP")).SetAsString(mascarado);
    }
    const QString codigo = core::CfopCadastrado(*f.wwTbl_cfop, digitado);
    if (codigo.isEmpty()) {
        avisa(QStringLiteral("Código Fiscal não Cadastrado !!"));
        DBEdit_cfop->setFocus();
        return false;
    }
    // Read from the register's current row, so it relies on CfopCadastrado having left the table
    // on the code it found. Keep anything that moves that table out from between the two.
    const QString calc = f.wwTbl_cfop->FieldByName(QStringLiteral("CALC_ICMS")).AsString();
    const QString ufFornecedor =
        cc::daTabela(f.wwTbl_forn, campo("COD_FORNEC"), QStringLiteral("UF")).trimmed();
    bde::Table* p = f.wwtbl_parametros;
    const QString ufLoja =
        p->Active() && !p->IsEmpty() ? p->FieldByName(QStringLiteral("UF")).AsString().trimmed() : QString();
    const QChar primeiro = core::DigitosDoCfop(codigo).at(0);
    // A supplier from another state needs a code starting with 2, one from the shop's own state a
    // code starting with 1. With the shop in SP and the supplier in RJ, 2.10.2 passes and 1.10.2
    // is refused. A blank state is compared like any other: blank against SP counts as another
    // state.
    if (ufFornecedor != ufLoja && primeiro != QLatin1Char('2')) {
        avisa(core::RecusaPeloEstado(QStringLiteral("Código Fiscal Inválido para este Fornecedor"), ufLoja));
        DBEdit_cfop->setFocus();
        return false;
    }
    if (ufFornecedor == ufLoja && primeiro != QLatin1Char('1')) {
        avisa(
            core::RecusaPeloEstado(QStringLiteral("Código Fiscal Inválido para esta Operação !!!"), ufLoja));
        DBEdit_cfop->setFocus();
        return false;
    }
    // Set only after the checks have passed; a refused code leaves the earlier value, which
    // bbtn_editaClick hands to the item calculation.
    CalcIcms = calc.trimmed();
    Label_cfop->setText(cc::daTabela(f.wwTbl_cfop, codigo, QStringLiteral("DESCRICAO")));
    return true;
}

void TCompras::DBEdit_cfopExit() {
    confereCfop();
}

// ---------------------------------------------------------------- the product and its item

void TCompras::habilitaItem(bool sim) {
    // Off when the product box is left blank, on once a product is found or an item is reopened
    // from the grid.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_quantidade, DBEdit_vlunitario, DBEdit_percdesc,
                                                      DBEdit_percacre, DBEdit_sittrib, DBEdit_percicms,
                                                      DBEdit_reduicms, DBEdit_percipi, DBEdit_prccusto,
                                                      DBEdit_prcvenda, DBEdit_prcvenda2, DBEdit_prcvenda3})
        w->setEnabled(sim);
}

// FindKey also moves wwTbl_produto to the product, and the cost and price handlers write to that
// current row. The call is therefore needed for more than the label.
void TCompras::mostraProduto(const QString& codigo) {
    if (wwTbl_produto->FindKey({codigo}))
        Label_produto->setText(wwTbl_produto->FieldByName(QStringLiteral("NOME")).AsString());
    Label_produto->setVisible(true);
}

// Turns the typed code into an item under edit, either the product's existing row on this note or
// a new one, and then moves on to the quantity.
void TCompras::Edit_ProdutoExit() {
    QString codigo = Edit_Produto->text().trimmed();
    // Leaving the box blank ends the entry of items: the line is shut and the focus goes to the
    // save button.
    if (codigo.isEmpty()) {
        habilitaItem(false);
        bbtn_grava->setFocus();
        return;
    }
    // Codes are filled with zeros only when the parameters say "Sequenc"; otherwise the code is
    // searched for just as typed.
    bde::Table* p = core::T_Inicial->wwtbl_parametros;
    if (p->Active() && !p->IsEmpty() &&
        p->FieldByName(QStringLiteral("CODF_PROD")).AsString().trimmed() == QLatin1String("Sequenc"))
        codigo = cc::preenchido(codigo, 6);
    Edit_Produto->setText(codigo);
    try {
        // The cost and price handlers put the product in edit without posting it, so that edit is
        // settled before FindKey leaves the row.
        wwTbl_produto->CheckBrowseMode();
        if (!wwTbl_produto->FindKey({codigo})) {
            avisa(QStringLiteral("Produto não Cadastrado !!!"));
            Edit_Produto->clear();
            Edit_Produto->setFocus();
            return;
        }
        mostraProduto(codigo);
        habilitaItem(true);
        const double custo = wwTbl_produto->FieldByName(QStringLiteral("PRECO_CUST")).AsFloat();
        const QDate entrada = wwTbl_compras->FieldByName(QStringLiteral("DT_ENTRA")).AsDate();
        wwTbl_itens->CheckBrowseMode();
        // A product already on the note goes back to its own row instead of getting a second one.
        // Its code box is locked, so the row cannot be turned into another product halfway.
        if (wwTbl_itens->Locate(QStringLiteral("COD_PRODUTO"), {codigo})) {
            Inclusao = false;
            wwTbl_itens->Edit();
            Edit_Produto->setEnabled(false);
        } else {
            Inclusao = true;
            // A first row without a product is filled in before any new row is added. Only the
            // first row is looked at for this.
            wwTbl_itens->First();
            if (wwTbl_itens->IsEmpty() || !doItem("COD_PRODUTO").isEmpty())
                wwTbl_itens->Append();
            else
                wwTbl_itens->Edit();
            wwTbl_itens->FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(codigo);
        }
        wwTbl_itens->FieldByName(QStringLiteral("VL_UNITARIO")).SetAsFloat(custo);
        if (entrada.isValid()) wwTbl_itens->FieldByName(QStringLiteral("DT_NOTA")).SetAsDate(entrada);
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
        return;
    }
    DBEdit_quantidade->setFocus();
}

// The stored quantity is what the stock holds for the item: leaving the box moves the stock by the change,
// in one transaction with the item's post, so the stock never holds a quantity no item holds.
double TCompras::quantidadeGuardada() const {
    const QString produto = doItem("COD_PRODUTO");
    if (produto.isEmpty()) return 0;
    // The series is passed as the field's own value and not through campo, so a null series is
    // compared as null and not as an empty text.
    const QVariant q = wwTbl_itens->Lookup(QStringLiteral("NRO_NOTA;SER_NOTA;COD_FORNEC;COD_PRODUTO"),
                                           {campo("NRO_NOTA"),
                                            wwTbl_compras->FieldByName(QStringLiteral("SER_NOTA")).Value(),
                                            campo("COD_FORNEC"), produto},
                                           QStringLiteral("QUANTIDADE"));
    // A product with no stored item gives 0, which DBEdit_quantidadeExit takes as nothing to
    // remove from the stock.
    return q.isNull() ? 0 : q.toDouble();
}

void TCompras::DBEdit_quantidadeEnter() {
    DBEdit_quantidade->selectAll();
}

void TCompras::DBEdit_quantidadeExit() {
    const QString produto = doItem("COD_PRODUTO");
    // Nothing is moved for a row that is not being edited, so passing through the box without an
    // item under way leaves the stock alone.
    if (produto.isEmpty() || wwTbl_itens->State() == bde::DataSetState::Browse) return;
    const double antes = quantidadeGuardada();
    const double nova = numero(wwTbl_itens, "QUANTIDADE");
    const bool guardado = wwTbl_itens->State() != bde::DataSetState::Insert;
    // An unchanged quantity on a stored row needs no movement. A row still in insert goes on even
    // at 0, so that it gets posted.
    if (guardado && nova == antes) return;
    try {
        bde::Transaction tr(*wwTbl_itens->database());
        // The old quantity is taken out in full and the new one put in: 10 changed to 12 gives a
        // "-" of 10 and a "+" of 12, a net 2 more. A new item has only the "+", and one set to 0
        // only the "-".
        if (antes > 0) lancaEstoque(QStringLiteral("-"), produto, antes);
        if (nova > 0) lancaEstoque(QStringLiteral("+"), produto, nova);
        wwTbl_itens->Post();
        tr.commit();
    } catch (...) {
        // The transaction object was destroyed before this block, without its commit, so neither
        // the movements nor the post remain. The refresh then rereads the stored items; a failure
        // in it is passed over, as the first error has already been shown.
        falhou(std::current_exception());
        try {
            wwTbl_itens->Refresh();
        } catch (const bde::EDatabaseError&) {
        }
        return;
    }
    try {
        // Rereads the product after its stock has moved. It is skipped while the product is in
        // edit, so that costs and prices being typed are not thrown away.
        if (wwTbl_produto->State() == bde::DataSetState::Browse) wwTbl_produto->Refresh();
    } catch (const bde::EDatabaseError&) {
    }
    // The Post left the item in Browse, and the remaining boxes of the line still have values to
    // write, so the edit is resumed.
    editaItem();
}

// A percentage typed on the line gives its value over quantity x unit price (the ICMS over the line less
// its discount plus its surcharge); a percentage not above zero leaves the value as it is.
void TCompras::percentual(const char* percentual, const char* valor, bool comAcrescimos) {
    // With 10 units at 5,00 the base is 50, and an IPI of 10 gives 5,00. For the ICMS, a discount
    // of 2,00 and a surcharge of 1,00 make the base 49, so 18 percent gives 8,82.
    const double perc = numero(wwTbl_itens, percentual);
    if (perc <= 0) return;
    editaItem();
    const double q = numero(wwTbl_itens, "QUANTIDADE");
    const double u = numero(wwTbl_itens, "VL_UNITARIO");
    double base = q * u;
    if (comAcrescimos) base = base - numero(wwTbl_itens, "VL_DESC") + numero(wwTbl_itens, "VL_ACRE");
    wwTbl_itens->FieldByName(QLatin1String(valor)).SetAsFloat(base * perc * 0.01);
}

// Works out the cost from the line as typed and writes it to the product before the user reaches
// the text. It runs only when the Calcula_Custo setting is on and the line has a product.
void TCompras::DBEdit_prccustoEnter() {
    if (!ajuste("Calcula_Custo") || doItem("COD_PRODUTO").isEmpty()) return;
    ItemComprado item;
    item.quantidade = numero(wwTbl_itens, "QUANTIDADE");
    item.unitario = numero(wwTbl_itens, "VL_UNITARIO");
    item.percDesconto = numero(wwTbl_itens, "PERC_DESC");
    item.percAcrescimo = numero(wwTbl_itens, "PERC_ACRE");
    item.percIpi = numero(wwTbl_itens, "PERC_IPI");
    item.percIcms = numero(wwTbl_itens, "PERC_ICMS");
    try {
        if (wwTbl_produto->State() == bde::DataSetState::Browse) wwTbl_produto->Edit();
        // Rounded to cents: a unit price of 12,346 is stored as 12,35. The product is only put in
        // edit here; this handler does not post it.
        wwTbl_produto->FieldByName(QStringLiteral("PRECO_COMPRA"))
            .SetAsFloat(std::round(item.unitario * 100) / 100);
        // Freight is reported as included unless frete_nao is checked, so a note with neither
        // button chosen counts like "Sim".
        wwTbl_produto->FieldByName(QStringLiteral("PRECO_CUST"))
            .SetAsFloat(CustoDaCompra(item, !frete_nao->isChecked(), numero(wwTbl_compras, "TOT_NOTA"),
                                      numero(wwTbl_compras, "VLR_FRETE")));
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
        return;
    }
    DBEdit_prccusto->selectAll();
}

void TCompras::DBEdit_prccustoExit() {
    if (!ajuste("ConsSaldos") || doItem("COD_PRODUTO").isEmpty()) return;
    const QString letras =
        core::T_Inicial->T_AjusteSist->FieldByName(QStringLiteral("LetrasCusto")).AsString().trimmed();
    try {
        if (wwTbl_produto->State() == bde::DataSetState::Browse) wwTbl_produto->Edit();
        // The cost as shown in the box is coded with the letters from the settings and takes the
        // place of whatever LOCALIZACAO held for the product.
        wwTbl_produto->FieldByName(QStringLiteral("LOCALIZACAO"))
            .SetAsString(core::CodificaCusto(DBEdit_prccusto->Text(), letras));
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
}

void TCompras::DBEdit_prcvendaEnter() {
    if (!ajuste("Calcula_Custo") || doItem("COD_PRODUTO").isEmpty()) return;
    // Asked on every entry into the box; any answer but yes leaves the three prices as they are.
    if (vcl::MessageDlg(QStringLiteral("Deseja Atualizar Preços de Venda ?"), vcl::mtWarning,
                        vcl::mbYes | vcl::mbNo) != vcl::mrYes)
        return;
    const double custoDigitado = cc::lido(DBEdit_prccusto->Text());
    try {
        if (wwTbl_produto->State() == bde::DataSetState::Browse) wwTbl_produto->Edit();
        const double custo = numero(wwTbl_produto, "PRECO_CUST");
        // Each margin drives its own price. A further price would need its pair here, its box in
        // habilitaItem and its place in the decimal comma list of ligaCampos.
        const std::pair<const char*, const char*> pares[] = {{"MARGEM_LUCRO", "PRECO_VEND"},
                                                             {"MARGEM_LUCRO2", "PRECO_VEND2"},
                                                             {"MARGEM_LUCRO3", "PRECO_VEND3"}};
        for (const auto& [margem, preco] : pares)
            wwTbl_produto->FieldByName(QLatin1String(preco))
                .SetAsFloat(PrecoPelaMargem(custoDigitado, custo, numero(wwTbl_produto, margem),
                                            numero(wwTbl_produto, preco)));
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
        return;
    }
    DBEdit_prcvenda->selectAll();
}

// The last field of the line: the item's totals, its post and the note's sums.
void TCompras::calculaitem() {
    // Closes the line. With 10 units at 5,00, discount 2,00, surcharge 1,00, ICMS 18 percent and
    // IPI 4,90, the total is first 50,00, the ICMS 8,82, and the final total 50 - 2 + 1 + 4,90 =
    // 53,90. The ICMS is not added to the total.
    if (doItem("COD_PRODUTO").isEmpty()) return;
    try {
        editaItem();
        const double q = numero(wwTbl_itens, "QUANTIDADE");
        const double u = numero(wwTbl_itens, "VL_UNITARIO");
        bde::Field& total = wwTbl_itens->FieldByName(QStringLiteral("VL_TOTAL"));
        total.SetAsFloat(q * u);
        // A percentage of zero leaves VL_ICMS as it stands, the same rule percentual follows.
        if (numero(wwTbl_itens, "PERC_ICMS") > 0)
            wwTbl_itens->FieldByName(QStringLiteral("VL_ICMS"))
                .SetAsFloat((q * u - numero(wwTbl_itens, "VL_DESC") + numero(wwTbl_itens, "VL_ACRE")) *
                            numero(wwTbl_itens, "PERC_ICMS") * 0.01);
        total.SetAsFloat(q * u - numero(wwTbl_itens, "VL_DESC") + numero(wwTbl_itens, "VL_ACRE") +
                         numero(wwTbl_itens, "VL_IPI"));
        wwTbl_itens->Post();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
        return;
    }
    // Runs only after the item is posted; when the post fails the method has already returned,
    // with the line still open for correction.
    atlz_lancamentos();
    Inclusao = false;
    bbtn_exclui->setEnabled(true);
    bbtn_exclui->setToolTip(QStringLiteral("Exclui Produto da Nota"));
    // Edit_ProdutoExit may have locked the box for a product already on the note. It is enabled
    // before setFocus, because a disabled widget does not take the focus.
    Edit_Produto->setEnabled(true);
    Edit_Produto->clear();
    Label_produto->setVisible(false);
    Edit_Produto->setFocus();
}

void TCompras::bbtn_editaClick() {
    if (wwTbl_itens->IsEmpty() && wwTbl_itens->State() == bde::DataSetState::Browse) return;
    {
        // The inner block destroys the dialog before the item it was bound to is recalculated.
        TItemEdit1 dialogo(this, wwsrc_itens);
        dialogo.ShowModal();
    }
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        // Uses the CalcIcms left by the last accepted fiscal code or by entering the ICMS
        // percentage box.
        core::CalculaItem(*wwTbl_itens, *f.tbl_prdtrib, *f.wwtbl_clientes, *f.wwtbl_parametros, *f.wwTbl_forn,
                          CalcIcms, QStringLiteral("Sim"), QStringLiteral("Sim"));
        // Posts what the dialog and the calculation changed, so that the sums below start from a
        // stored item.
        wwTbl_itens->CheckBrowseMode();
    } catch (...) {
        falhou(std::current_exception());
        return;
    }
    atlz_lancamentos();
}

// Serial numbers belong to the current item; a number already received with this note for the product is
// refused and the row stays unposted.
void TCompras::serieAntesDePostar() {
    const QString produto = doItem("COD_PRODUTO");
    const QString serie = wwTbl_garantias->FieldByName(QStringLiteral("NRO_SERIE")).AsString().trimmed();
    // Thrown from BeforePost, the exception stops the Post itself, which is how the row stays
    // unposted.
    if (!core::VerificaNroSerie(produto, serie, campo("NRO_NOTA"), QStringLiteral("Compra")))
        throw bde::EDatabaseError(QStringLiteral("Nro.de Série Já lançado."));
    const QDate emissao = wwTbl_compras->FieldByName(QStringLiteral("DT_EMISS")).AsDate();
    const QVariant meses = core::T_Inicial->wwtbl_produto->Lookup(QStringLiteral("CODIGO"), {produto},
                                                                  QStringLiteral("MESES_GRNT"));
    wwTbl_garantias->FieldByName(QStringLiteral("PRODUTO")).SetAsString(produto);
    if (emissao.isValid()) {
        wwTbl_garantias->FieldByName(QStringLiteral("DT_NOTA")).SetAsDate(emissao);
        // A month counts as 30 days: 3 months from 10/01/2024 end 90 days later, on 09/04/2024. A
        // product without warranty months expires on the issue date, and without a valid issue
        // date neither date is written.
        wwTbl_garantias->FieldByName(QStringLiteral("VCTO_GRNT"))
            .SetAsDate(emissao.addDays(30 * meses.toInt()));
    }
}

// ---------------------------------------------------------------- the handlers

void TCompras::ligaCampos() {
    // The keys are typed in the order note, series, supplier; the supplier's exit is the one that
    // finds or starts the note.
    OnExit(Edit_nota, [this] { Edit_notaExit(); });
    OnExit(MEdit_serie, [this] { Edit_Fornec->setFocus(); });
    OnExit(Edit_Fornec, [this] { Edit_FornecExit(); });
    OnEnter(Auxiliar, [this] {
        if (Auxiliar->Text().trimmed().isEmpty()) Auxiliar->SetText(QStringLiteral("1"));
        Auxiliar->selectAll();
    });
    for (vcl::TwwDBLookupCombo* c :
         {Edit_Fornec, DBEdit_cfop, DBEdit_obser, DBEdit_conta, B_fpgt, DBEdit_moeda})
        OnKeyDown(c, [c](int& key, Qt::KeyboardModifiers) {
            // F2 opens the list of each of these boxes and is then marked as used. Edit_Produto
            // has its own F2 further down.
            if (key != Qt::Key_F2) return;
            key = 0;
            c->DropDown();
        });
    OnKeyPress(wwIncrS1, [this](QChar& key) {
        // Enter in the search box opens the note the search stands on. It is put in edit first and
        // Inclusao is cleared, since it is an existing note.
        if (key != QLatin1Char('\r') || wwTbl_compras->IsEmpty()) return;
        key = QChar();
        Inclusao = false;
        editaCompra();
        abreManutencao();
    });

    for (vcl::TDBEdit* data : {DBEdit_dtemiss, DBEdit_dtentra})
        OnEnter(data, [this, data] { preencheData(data); });
    OnExit(DBEdit_cfop, [this] { DBEdit_cfopExit(); });
    OnExit(DBEdit_obser, [this] {
        QString codigo = campo("COD_OBSER");
        if (codigo.isEmpty()) return;
        // The code is filled to six digits and written back, so the note stores the same form the
        // register is searched with.
        codigo = cc::preenchido(codigo, 6);
        editaCompra();
        wwTbl_compras->FieldByName(QStringLiteral("COD_OBSER")).SetAsString(codigo);
        const QString descricao =
            cc::daTabela(core::T_Inicial->wwtbl_observ, codigo, QStringLiteral("DESCRICAO"));
        Label_obser->setText(descricao);
        // Whether the code exists is asked separately, since an observation registered without a
        // description also gives an empty text. The daTabela call above has already opened the
        // table.
        if (core::T_Inicial->wwtbl_observ
                ->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("CODIGO"))
                .isNull()) {
            avisa(QStringLiteral("Observação não Cadastrada"));
            DBEdit_obser->setFocus();
        }
    });
    OnExit(DBEdit_conta, [this] {
        const QString codigo = campo("CONTA");
        if (codigo.isEmpty()) return;
        bde::Table* plano = core::T_Inicial->wwTbl_PlanoCta;
        // Account codes are searched for as typed, with no zeros added.
        if (plano->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("CODIGO")).isNull()) {
            avisa(QStringLiteral("Conta não Cadastrada"));
            DBEdit_conta->setFocus();
            return;
        }
        Label_conta->setText(cc::daTabela(plano, codigo, QStringLiteral("NOME")));
    });
    OnEnter(DBEdit_mesfg, [this] {
        // Month and year are proposed from the entry date only while the month is 0 or blank, so
        // values typed earlier are kept.
        if (numero(wwTbl_compras, "MES_FG") != 0) return;
        const QDate entrada = wwTbl_compras->FieldByName(QStringLiteral("DT_ENTRA")).AsDate();
        if (!entrada.isValid()) return;
        editaCompra();
        wwTbl_compras->FieldByName(QStringLiteral("MES_FG")).SetAsInteger(entrada.month());
        wwTbl_compras->FieldByName(QStringLiteral("ANO_FG")).SetAsInteger(entrada.year());
    });
    OnExit(DBEdit_mesfg, [this] {
        const double mes = numero(wwTbl_compras, "MES_FG");
        // 0 is accepted and stands for a month not filled in yet; the enter handler proposes one
        // the next time.
        if (mes < 0 || mes > 12) {
            avisa(QStringLiteral("Mês Inválido"));
            DBEdit_mesfg->setFocus();
        }
    });
    OnExit(DBEdit_icmoutra, [this] { atlz_lancamentos(); });
    OnExit(DBEdit_totnota, [this] {
        if (numero(wwTbl_compras, "TOT_NOTA") <= 0) {
            vcl::ShowMessage(QStringLiteral("Valor da Nota deve ser Maior que Zero..."));
            DBEdit_totnota->setFocus();
        }
    });
    OnKeyPress(Incluso, [](QChar& key) {
        // Backspace and Enter are on the list because they reach this handler as characters too;
        // without them the box could not be corrected or left by key.
        static const QString aceitas = QStringLiteral("SNsn\b\r");
        if (!aceitas.contains(key)) key = QChar();
    });
    OnEnter(Incluso, [this] {
        // With neither button chosen, entering the box settles on "Sim"; the toggled handler below
        // then writes it to the note.
        if (!frete_sim->isChecked() && !frete_nao->isChecked()) frete_sim->setChecked(true);
    });
    OnExit(Incluso, [this] {
        // Checking a button is enough, as its toggled handler stores the value. Any other text
        // leaves the buttons as they are.
        const QString r = Incluso->Text().trimmed().toUpper();
        if (r == QLatin1String("S")) frete_sim->setChecked(true);
        if (r == QLatin1String("N")) frete_nao->setChecked(true);
    });
    for (QRadioButton* r : {frete_sim, frete_nao})
        connect(r, &QRadioButton::toggled, this, [this, r](bool marcado) {
            // One change fires toggled twice, once for the button going off and once for the one
            // going on; only the latter is stored.
            if (!marcado || (wwTbl_compras->IsEmpty() && wwTbl_compras->State() == bde::DataSetState::Browse))
                return;
            const QString valor = r == frete_sim ? QStringLiteral("Sim") : QString::fromUtf8("Não");
            // preenche_labels sets the buttons from the note itself. Without this test, merely
            // showing a note would put it in edit.
            if (campo("FRETE_NOTA") == valor) return;
            editaCompra();
            wwTbl_compras->FieldByName(QStringLiteral("FRETE_NOTA")).SetAsString(valor);
        });
    OnExit(DBEdit_ipioutra, [this] {
        bool permite = true;
        aoTrocarInferior(1, permite);
    });

    OnEnter(Edit_Produto, [this] {
        // Back from the product lookup, the box holds its choice.
        if (m_naConsulta) {
            m_naConsulta = false;
            return;
        }
        atlz_lancamentos();
        Label_produto->setVisible(false);
        Edit_Produto->clear();
    });
    OnExit(Edit_Produto, [this] {
        m_naConsulta = false;
        Edit_ProdutoExit();
    });
    OnKeyDown(Edit_Produto, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F6) {
            key = 0;
            core::T_Inicial->TelaChamadora = QStringLiteral("COMPRAS");
            // The guarded pointer is null when no such form could be created, and becomes null if
            // the form is deleted while it is open, so deleteLater is called only on a living one.
            QPointer<vcl::TForm> consulta = core::CreateRegisteredForm(QStringLiteral("TConsProduto"), this);
            if (!consulta) return;
            // Set before ShowModal, which returns only when the lookup closes; the enter handler
            // needs the flag to keep the chosen code instead of clearing the box.
            m_naConsulta = true;
            consulta->ShowModal();
            if (consulta) consulta->deleteLater();
        } else if (key == Qt::Key_F2) {
            key = 0;
            // The list is sorted and opened by name, and the lookup field goes back to CODIGO at
            // once, because the exit handler reads the box as a product code.
            core::T_Inicial->wwtbl_produto->SetIndexFieldNames(QStringLiteral("NOME"));
            Edit_Produto->SetLookupField(QStringLiteral("NOME"));
            Edit_Produto->DropDown();
            Edit_Produto->SetLookupField(QStringLiteral("CODIGO"));
        }
    });
    OnEnter(DBEdit_quantidade, [this] { DBEdit_quantidadeEnter(); });
    OnExit(DBEdit_quantidade, [this] { DBEdit_quantidadeExit(); });
    OnExit(DBEdit_percdesc, [this] { percentual("PERC_DESC", "VL_DESC", false); });
    OnExit(DBEdit_percacre, [this] { percentual("PERC_ACRE", "VL_ACRE", false); });
    OnExit(DBEdit_percipi, [this] { percentual("PERC_IPI", "VL_IPI", false); });
    OnExit(DBEdit_percicms, [this] { percentual("PERC_ICMS", "VL_ICMS", true); });
    OnEnter(DBEdit_percicms, [this] {
        bde::Table& cfops = *core::T_Inicial->wwTbl_cfop;
        // Looked up again for each item, because habilitaItem enables the ICMS boxes for every
        // product. An answer other than "Sim", a missing code included, shuts them.
        CalcIcms =
            cc::daTabela(&cfops, core::CfopCadastrado(cfops, campo("CFOP")), QStringLiteral("CALC_ICMS"))
                .trimmed();
        const bool calcula = CalcIcms == QLatin1String("Sim");
        if (calcula) return;
        // The focus moves before the boxes are disabled; otherwise Qt would choose by itself where
        // the focus of the disabled box goes.
        DBEdit_percipi->setFocus();
        DBEdit_percicms->setEnabled(false);
        DBEdit_reduicms->setEnabled(false);
        DBEdit_vlicms->setEnabled(false);
    });
    OnEnter(DBEdit_prccusto, [this] { DBEdit_prccustoEnter(); });
    OnExit(DBEdit_prccusto, [this] { DBEdit_prccustoExit(); });
    OnEnter(DBEdit_prcvenda, [this] { DBEdit_prcvendaEnter(); });
    OnExit(DBEdit_prcvenda3, [this] { calculaitem(); });
    GridItens->OnDblClick = [this] {
        // Reopens the clicked item on the line. mostraProduto is needed for the product row the
        // cost boxes write to, not just for the name.
        const QString codigo = doItem("COD_PRODUTO");
        if (codigo.isEmpty()) return;
        Edit_Produto->setEnabled(true);
        Edit_Produto->setText(codigo);
        mostraProduto(codigo);
        habilitaItem(true);
        editaItem();
        DBEdit_quantidade->setFocus();
    };
    // Undoes the lock set for a product already on the note, so going to the grid also frees the
    // product box.
    GridItens->OnEnter = [this] { Edit_Produto->setEnabled(true); };
    wwTbl_garantias->BeforePost = [this](bde::Table&) { serieAntesDePostar(); };
    OnExit(B_fpgt, [this] {
        QString codigo = B_fpgt->text().trimmed();
        // A blank code stays blank; filled with zeros it would be looked up as "000000".
        if (!codigo.isEmpty()) codigo = cc::preenchido(codigo, 6);
        B_fpgt->setText(codigo);
        Label_fpgt->setText(cc::daTabela(core::T_Inicial->wwtbl_Fpagto, codigo, QStringLiteral("NOME")));
        bbtn_lancar->setFocus();
    });

    // Number boxes of the header and of the item line that work with the decimal comma. cc::lido
    // counts on it for the cost box, where a point is dropped as a thousands mark: "12.5" would be
    // read as 125. A new number box belongs in this list.
    for (vcl::TDBEdit* e :
         {DBEdit_icmbcalc,   DBEdit_vlicm,      DBEdit_icmisent, DBEdit_icmoutra, DBEdit_ipibcalc,
          DBEdit_vlipi,      DBEdit_ipiisent,   DBEdit_ipioutra, DBEdit_totnota,  DBEdit_vlfrete,
          DBEdit_quantidade, DBEdit_vlunitario, DBEdit_percdesc, DBEdit_percacre, DBEdit_percicms,
          DBEdit_reduicms,   DBEdit_percipi,    DBEdit_prccusto, DBEdit_prcvenda, DBEdit_prcvenda2,
          DBEdit_prcvenda3})
        SetDecimalComma(e, true);
    SetDecimalComma(GridItens, true);
    SetDecimalComma(GridPagar, true);
}

} // namespace finance
