// Starting a document: the process, the date, the book, the series and the number, and its control number.
#include "Auto0021.h"

#include "Auto0021Rotinas.h"
#include "core/Auto0000.h"
#include "core/NumeroNota.h"
#include "core/Validac.h"
#include "core/controls/CoreErrors.h"
#include "core/controls/Feedback.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Calendar.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"
#include "reports/SelecaoRelatorio.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace notas {

using namespace vendadevol;

// Connects the handlers that carry a new document from one box to the next: process, date, series
// and, for a series that is not the firm's own, the number. The boxes are switched off last, so
// nothing can be typed until bbtn_incluirClick opens the ones its process needs.
void TVenda_devol::iniciaInclusao() {
    connect(bbtn_incluir, &QPushButton::clicked, this, [this] { bbtn_incluirClick(); });
    connect(RG_Processo, &reports::TRadioGroup::clicked, this, [this](int) { RG_ProcessoClick(); });
    aoSair(MEdit_dtnota, [this] { MEdit_dtnotaExit(); });
    aoEntrar(MEdit_serie, [this] { MEdit_serieEnter(); });
    aoSair(MEdit_serie, [this] { MEdit_serieExit(); });
    aoSair(Edit_nota, [this] { Edit_notaExit(); });
    iniciaImportacao();
    for (QWidget* w : std::initializer_list<QWidget*>{MEdit_dtnota, Tipo, MEdit_serie, Edit_nota, Edit_Pedd,
                                                      Edit_cfop, Percexec})
        w->setEnabled(false);
}

// Choosing a process only moves the focus to the include button. The choice is read when that
// button is pressed.
void TVenda_devol::RG_ProcessoClick() {
    foca(bbtn_incluir);
}

void TVenda_devol::bbtn_incluirClick() {
    m_pedidoProposto.clear();
    B3Click();
    // Kept for the whole inclusion: MEdit_serieExit branches on it and comp_inclusao opens the
    // customer/supplier choice by it, so a later change of the radio group does not affect a
    // document already started.
    m_processo = RG_Processo->ItemIndex();
    // An import prepares its own boxes and leaves here, before the order and CFOP boxes are
    // cleared and disabled below.
    if (m_processo == ImportacaoPedido) {
        preparaImportacao();
        return;
    }
    ligaParceiro(m_processo == NotaFiscal);
    for (vcl::TwwDBLookupComboDlg* c : {Edit_Pedd, Edit_cfop}) {
        c->clear();
        c->setEnabled(false);
    }
    MEdit_dtnota->setEnabled(true);
    MEdit_dtnota->SetText(win::Clock::today().toString(QStringLiteral("dd/MM/yyyy")));
    Tipo->setEnabled(true);
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{MEdit_serie, Edit_nota}) {
        e->clear();
        e->setEnabled(true);
    }
    MEdit_serie->SetText(QString());
    foca(MEdit_dtnota);
}

// Sends the user back until the date is valid. novoDocumento later turns the same text into
// DT_EMISS without checking it again.
void TVenda_devol::MEdit_dtnotaExit() {
    if (!core::ValidaData(MEdit_dtnota->Text())) {
        vcl::MessageDlg(QStringLiteral("Data Inválida !!!"), vcl::mtWarning, vcl::mbOK);
        foca(MEdit_dtnota);
    }
}

// Proposes the first own series at each entry, replacing what the box held. It is selected, so
// typing overwrites it.
void TVenda_devol::MEdit_serieEnter() {
    MEdit_serie->SetText(parametro("SERIE1"));
    MEdit_serie->selectAll();
}

// Decides how the document goes on: an import is checked and run, an own series starts the
// document at once, and another series asks for the number of the nota first.
void TVenda_devol::MEdit_serieExit() {
    if (m_processo == ImportacaoPedido) {
        confereEImporta();
        return;
    }
    if (MEdit_serie->Text().trimmed().isEmpty()) {
        vcl::MessageDlg(QStringLiteral("Série não pode estar em Branco"), vcl::mtWarning, vcl::mbOK);
        foca(MEdit_serie);
        return;
    }
    // Blanks are stripped from the typed series and from both parameters, so they compare alike.
    // The stripped value is kept because Edit_notaExit searches and creates with it.
    SerieDigitada = core::TiraBrancos(MEdit_serie->Text());
    const QString serie1 = core::TiraBrancos(parametro("SERIE1"));
    const QString serie2 = core::TiraBrancos(parametro("SERIE2"));
    if (SerieDigitada == serie1 || SerieDigitada == serie2) {
        // The empty number tells novoDocumento that this is an own series, whose NRO_NOTA stays
        // blank until the nota is printed.
        novoDocumento(SerieDigitada, QString());
        return;
    }
    Edit_nota->setEnabled(true);
    foca(Edit_nota);
}

void TVenda_devol::Edit_notaExit() {
    const QString digitado = Edit_nota->text().trimmed();
    if (digitado.isEmpty()) {
        vcl::MessageDlg(QStringLiteral("Nota não pode ser Branco"), vcl::mtWarning, vcl::mbOK);
        foca(Edit_nota);
        return;
    }
    if (!core::ValidaInteiro(digitado)) {
        vcl::MessageDlg(QStringLiteral("Nota Fiscal deve ser um Número"), vcl::mtWarning, vcl::mbOK);
        foca(Edit_nota);
        return;
    }
    // Padded with zeros to six digits before the search, so "123" is looked up and stored as
    // "000123". A longer number is left as typed.
    const QString numero = digitado.rightJustified(6, QLatin1Char('0'));
    Edit_nota->setText(numero);
    bde::Table& v = *wwtbl_venddevol;
    // A number and series already on file open the existing nota for alteration instead of
    // starting a second one with the same pair.
    if (v.Locate(QStringLiteral("NRO_NOTA;SER_NOTA"), {numero, SerieDigitada})) {
        // The control number is read before the index changes, so the same row can be found again
        // under the new order. The key chooser is then brought in line with that index.
        const int controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
        v.SetIndexName(QString());
        v.Locate(QStringLiteral("CONTROLE"), {controle});
        wwKeyCombo1->RefreshIndexes();
        comp_alteracao();
        foca(wwDBGrid1);
        return;
    }
    novoDocumento(SerieDigitada, numero);
}

// Starts the header row with its keys. An empty number means an own series, a filled one a nota
// numbered elsewhere.
void TVenda_devol::novoDocumento(const QString& serie, const QString& numero) {
    int controle = 0;
    try {
        // The control number is taken before Append, so a failure here shows its message and
        // leaves no row begun.
        controle = core::TomaControle(*core::T_Inicial->wwtbl_mestre, core::controle::Documento);
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    bde::Table& v = *wwtbl_venddevol;
    // The row is not posted here. It stays in insert state until iniciaItem stores it for the
    // first product, or another step posts it.
    v.Append();
    v.FieldByName(QStringLiteral("CONTROLE")).SetAsInteger(controle);
    v.FieldByName(QStringLiteral("SER_NOTA")).SetAsString(serie);
    v.FieldByName(QStringLiteral("DT_EMISS")).SetAsDate(vcl::DateOfText(MEdit_dtnota->Text()));
    if (numero.isEmpty()) {
        // An own series: numbered at its first printing.
        if (m_opcoes.segundoLivro) v.FieldByName(QStringLiteral("AUXILIAR")).SetAsString(Tipo->text());
        // Otherwise the account comes as its box is entered or an account typed.
        if (m_opcoes.contaAoIncluir)
            v.FieldByName(QStringLiteral("CONTA")).SetAsString(parametro("CTACX_VENDAS"));
    } else {
        v.FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(numero);
    }
    pegaChavesDoCfop();
    vaiParaManutencao(0);
    // Runs once the row has its series, because Edita_Item reads SER_NOTA from it.
    comp_inclusao();
    foca(wwDBLCD_cliente);
}

// Closes the boxes that identify the document, along with the navigator, exit and delete, so that
// a started nota is not left half done.
void TVenda_devol::comp_inclusao() {
    DBRG_CliForn->setEnabled(m_processo == ContraNota);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit_Pedd, Edit_cfop, MEdit_dtnota, Tipo, MEdit_serie,
                                                      Edit_nota, navegador, bbtn_sair, bbtn_exclui})
        w->setEnabled(false);
    Edita_Item();
    labels();
}

// An existing nota may be left or deleted, so the three controls that comp_inclusao has just
// disabled are enabled again. The order of the two steps matters.
void TVenda_devol::comp_alteracao() {
    comp_inclusao();
    for (QWidget* w : std::initializer_list<QWidget*>{navegador, bbtn_sair, bbtn_exclui})
        w->setEnabled(true);
}

void TVenda_devol::Edita_Item() {
    const QString serie = texto(*wwtbl_venddevol, "SER_NOTA");
    // A blank series does not count as own, even when a series parameter is blank too.
    const bool propria = !serie.isEmpty() && (serie == core::TiraBrancos(parametro("SERIE1")) ||
                                              serie == core::TiraBrancos(parametro("SERIE2")));
    BBtn_EdReg->setEnabled(!propria);
}

void TVenda_devol::labels() {
    mostraRotulos(false);
}

void TVenda_devol::preenche_labels() {
    mostraRotulos(true);
}

// With procura, looks up each code's description and shows it. Without it, no description is
// searched: labels keep their text and are only shown or hidden by whether the nota has a code.
void TVenda_devol::mostraRotulos(bool procura) {
    core::TT_Inicial& f = *core::T_Inicial;
    const bde::Table& v = *wwtbl_venddevol;
    struct Rotulo {
        QLabel* rotulo;
        const char* campo;
        bde::Table* tabela;
        const char* descricao;
    };
    const Rotulo rotulos[] = {{lbl_cfop, "CFOP", f.wwTbl_cfop, "DESCRICAO"},
                              {lbl_vendedor, "VENDEDOR", f.wwTbl_vendedor, "NOME"},
                              {lbl_formapagto, "FPAGTO", f.wwtbl_Fpagto, "NOME"},
                              {lbl_observ, "OBSERV1", f.wwtbl_observ, "DESCRICAO"},
                              {lbl_transp, "COD_TRANS", f.wwTbl_trans, "NOME"},
                              {lbl_conta, "CONTA", f.wwTbl_PlanoCta, "NOME"}};
    for (const Rotulo& r : rotulos) {
        // A closed or empty table gives an empty code, which hides the label in both modes.
        const QString codigo = v.Active() && !v.IsEmpty() ? texto(v, r.campo) : QString();
        if (!procura) {
            r.rotulo->setVisible(!codigo.isEmpty());
            continue;
        }
        // Stays null for an empty code, a closed table or a code not found, and the label is then
        // emptied and hidden.
        QVariant nome;
        if (!codigo.isEmpty() && r.tabela->Active())
            nome = r.tabela->Lookup(QStringLiteral("CODIGO"), {codigo}, QLatin1String(r.descricao));
        r.rotulo->setText(nome.toString());
        r.rotulo->setVisible(!nome.isNull());
    }
    bool doCliente = false;
    // A nota being included into an empty list is one as well.
    if (v.Active() && !(v.IsEmpty() && !editando(v)) && texto(v, "CLI_FORN") != QLatin1String("Fornec")) {
        const QString cliente = texto(v, "COD_CLIENTE");
        // With procura the customers table is moved to the nota's customer. Otherwise it is left
        // where it is and only counts if it already stands on that customer.
        if (!cliente.isEmpty())
            doCliente = procura ? f.wwtbl_clientes->Locate(QStringLiteral("CODIGO"), {cliente})
                                : f.wwtbl_clientes->Active() && texto(*f.wwtbl_clientes, "CODIGO") == cliente;
    }
    mostraCliente(doCliente);
}

// The customer's observation and concept are shown for the nota's own customer only: a supplier's nota,
// or one whose customer is not chosen yet, shows none rather than those of the row the customers were
// left on.
void TVenda_devol::mostraCliente(bool doCliente) {
    bde::Table* fonte = doCliente ? core::T_Inicial->wwtbl_clientes : nullptr;
    // Compared first, so an unchanged source is not assigned again and its controls are not
    // refreshed for nothing.
    if (wwsrc_clientes->DataSet() != fonte) wwsrc_clientes->SetDataSet(fonte);
}

} // namespace notas
