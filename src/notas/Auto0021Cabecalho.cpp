// The header's fields: the partner, the fiscal code against the partner's state, the seller, payment form,
// account, carrier and the fields of "Dados Complementares".
#include "Auto0021.h"

#include "Auto0021Rotinas.h"
#include "core/Auto0000.h"
#include "core/CodigoFiscal.h"
#include "masterdata/Auto0013.h"
#include "masterdata/CadTrans.h"
#include "masterdata/ConsultaClientes1.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Calendar.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/win/Clock.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace notas {

using namespace vendadevol;

namespace {

// A plate that holds nothing but the mask's literals ("   -    ") is no plate.
bool placaVazia(const QString& placa) {
    // The argument is copied because remove() edits in place. "   -    " loses its dash, trims to
    // nothing and gives true, as an empty string does; "ABC-1234" leaves "ABC1234" and gives
    // false.
    QString p = placa;
    p.remove(QLatin1Char('-'));
    return p.trimmed().isEmpty();
}

} // namespace

void TVenda_devol::iniciaCabecalho() {
    aoEntrar(wwDBLCD_cliente, [this] { wwDBLCD_clienteEnter(); });
    aoSair(wwDBLCD_cliente, [this] { wwDBLCD_clienteExit(); });
    OnKeyDown(wwDBLCD_cliente, [this](int& key, Qt::KeyboardModifiers) { wwDBLCD_clienteKeyDown(key); });
    // The enter handler is hung on the two buttons rather than on the group, so going into either
    // one puts the header in edit.
    for (int i = 0; i < 2; ++i)
        aoEntrar(DBRG_CliForn->Buttons(i), [this] { DBRG_CliFornEnter(); });
    connect(DBRG_CliForn, &vcl::TDBRadioGroup::clicked, this, [this](int) { DBRG_CliFornClick(); });
    aoSair(DBEdit_nomecli, [this] { DBEdit_nomecliExit(); });
    // DBEdit18 shares the exit check of the partner's name, which tests the name and the code in
    // the record, not what DBEdit18 holds.
    aoSair(DBEdit18, [this] { DBEdit_nomecliExit(); });
    aoSair(wwDBLCD_cfop, [this] { wwDBLCD_cfopExit(); });
    aoSair(wwDBLCD_vendedor, [this] { wwDBLCD_vendedorExit(); });
    aoSair(wwDBLCD_formapagto, [this] { wwDBLCD_formapagtoExit(); });
    aoEntrar(wwDBLCD_CtaCx, [this] { wwDBLCD_CtaCxEnter(); });
    aoSair(wwDBLCD_CtaCx, [this] { wwDBLCD_CtaCxExit(); });
    aoSair(DBEdit_vlrservico, [this] { DBEdit_vlrservicoExit(); });
    OnKeyDown(DBEdit_vlrservico, [this](int& key, Qt::KeyboardModifiers) { DBEdit_vlrservicoKeyDown(key); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    SetDecimalComma(DBEdit_vlrservico, true);
    for (QWidget* w : std::initializer_list<QWidget*>{wwDBLCD_cliente, wwDBLCD_vendedor, wwDBLCD_cfop,
                                                      wwDBLCD_formapagto, wwDBLCD_CtaCx, wwDBLookupComboDlg1,
                                                      wwDBLCD_observ, wwDBLCD_transp, Edit_Produto})
        SetArrowsMove(w, true);
}

// Which field counts as the last observation line is settled here, at wiring time, so m_opcoes
// must be filled before this runs. DBEdit16Exit makes the same choice again at run time, and the
// two have to agree.
void TVenda_devol::iniciaComplementares() {
    aoEntrar(DBEdit_dtsaida, [this] { DBEdit_dtsaidaEnter(); });
    aoEntrar(DBEdit_hsaida, [this] { DBEdit_hsaidaEnter(); });
    ligaComplementares();
    aoSair(wwDBLCD_observ, [this] { wwDBLCD_observExit(); });
    // textEdited fires for the user's typing but not for text set by the program, so showing a
    // nota with a long observation does not make the cursor jump to DBEdit16.
    connect(DBEdit_obser, &QLineEdit::textEdited, this, [this] { DBEdit_obserChange(); });
    // The last observation line leads to the carrier.
    QWidget* ultimaObservacao = m_opcoes.observacao3 ? static_cast<QWidget*>(DBEdit16) : DBEdit_obser;
    // Both the main Enter and the keypad's are taken. Zeroing the key marks it as used, so it is
    // not handled a second time as an ordinary move.
    OnKeyDown(ultimaObservacao, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        foca(wwDBLCD_transp);
    });
    aoSair(DBEdit17, [this] { DBEdit17Exit(); });
    aoEntrar(DBEdit_obser, [this] { DBEdit_obserEnter(); });
    aoSair(ultimaObservacao, [this] { DBEdit16Exit(); });
    aoSair(wwDBLCD_transp, [this] { wwDBLCD_transpExit(); });
    aoSair(DBEdit_placa, [this] { DBEdit_placaExit(); });
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_frete, DBEdit_financ, DBEdit7})
        SetDecimalComma(w, true);
}

// ---------------------------------------------------------------- partner

void TelaDaNota::wwDBLCD_clienteEnter() {
    bde::Table& v = *wwtbl_venddevol;
    // The code found on entry is kept for wwDBLCD_clienteExit, which compares it to tell a new
    // choice from a mere pass through the field. It is read before the handler fills in anything.
    // An empty table counts as having a document once an insert is open, hence the double test.
    m_parceiroAoEntrar = v.Active() && !(v.IsEmpty() && !editando(v)) ? texto(v, "COD_CLIENTE") : QString();
    if (v.IsEmpty() && !editando(v)) return;
    editaCabecalho();
    if (texto(v, "TIPO_NOTA").isEmpty()) {
        const char* tipos[] = {"Nota Fiscal", "Contra Nota", "Importacao"};
        // The type follows processo(), clamped to the three names: 1 gives "Contra Nota", -1 would
        // give "Nota Fiscal" and 5 "Importacao".
        grava(v, "TIPO_NOTA", QString::fromUtf8(tipos[qBound(0, processo(), 2)]));
    }
    const QString tipo = texto(v, "TIPO_NOTA");
    if (tipo == QLatin1String("Contra Nota")) {
        // On a Contra Nota the radio group decides at every entry; any index but 1, no choice
        // included, means customer. The other types get "Cliente" here just when CLI_FORN is still
        // empty.
        grava(v, "CLI_FORN",
              DBRG_CliForn->ItemIndex() == 1 ? QStringLiteral("Fornec") : QStringLiteral("Cliente"));
        DBRG_CliForn->setEnabled(true);
    } else if (texto(v, "CLI_FORN").isEmpty()) {
        grava(v, "CLI_FORN", QStringLiteral("Cliente"));
    }
    const bool cliente = texto(v, "CLI_FORN") == QLatin1String("Cliente");
    ligaParceiro(cliente);
    // The name is closed in one case alone: a supplier on a Contra Nota, on a screen without
    // nomeDoFornecedor.
    DBEdit_nomecli->setEnabled(cliente || m_cabecalho.nomeDoFornecedor ||
                               tipo != QLatin1String("Contra Nota"));
    core::TT_Inicial& f = *core::T_Inicial;
    // A customer chosen beforehand is handed over once and then cleared, so that the next document
    // does not receive it too. As m_parceiroAoEntrar was read earlier, it still holds an empty
    // code and the exit handler treats this customer as newly chosen, bringing in the name and
    // place.
    if (cliente && texto(v, "COD_CLIENTE").isEmpty() && !f.ClienteEscolhido.isEmpty()) {
        grava(v, "COD_CLIENTE", f.ClienteEscolhido);
        wwDBLCD_cliente->setText(f.ClienteEscolhido);
        f.ClienteEscolhido.clear();
    }
}

void TelaDaNota::DBRG_CliFornEnter() {
    editaCabecalho();
}

void TelaDaNota::DBRG_CliFornClick() {
    // Nothing is stored here. The focus goes to the partner's field, whose enter handler writes
    // CLI_FORN for a Contra Nota and settles whether a supplier's name may be typed.
    const bool cliente = DBRG_CliForn->ItemIndex() != 1;
    ligaParceiro(cliente);
    if (cliente) DBEdit_nomecli->setEnabled(true);
    foca(wwDBLCD_cliente);
}

void TelaDaNota::wwDBLCD_clienteKeyDown(int& key) {
    if (!m_cabecalho.consultaPorTecla) return;
    core::TT_Inicial& f = *core::T_Inicial;
    if (key == Qt::Key_F6) {
        key = 0;
        // The consultation writes the chosen customer's code and name into this screen's fields.
        f.ClienteParaNota = true;
        // The consultation is created when none exists yet and reused afterwards. It is modal, so
        // the flag above has to be set before it is shown.
        if (!ConsClientes) ConsClientes = vcl::CreateForm<masterdata::TConsClientes1>(this);
        ConsClientes->ShowModal();
        return;
    }
    if (key == Qt::Key_F3 && m_cabecalho.cadastroPorTecla) {
        key = 0;
        // Unlike the consultation, the register is created under the main form and opened with
        // Show, so this handler returns at once and takes no result from it.
        vcl::CreateForm<masterdata::TCad_Clientes>(&f)->Show();
    }
}

void TelaDaNota::wwDBLCD_clienteExit() {
    const QString codigo = codigo6(wwDBLCD_cliente->text());
    // An empty code passes in silence; the question about a missing partner is asked by
    // DBEdit_nomecliExit, which also accepts a name without a code.
    if (codigo.isEmpty()) return;
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_venddevol;
    // The caption on the screen picks the register, here and in wwDBLCD_cfopExit. Anything but
    // exactly "Cliente" means supplier, so changing that caption's text changes which table is
    // searched.
    const bool fornecedor = lbl_cliforn->text() != QLatin1String("Cliente");
    if (fornecedor) {
        bde::Table& forn = *f.wwTbl_forn;
        if (!forn.Locate(QStringLiteral("CODIGO"), {codigo})) {
            recusaCodigo(wwDBLCD_cliente, QStringLiteral("Fornecedor não Cadastrado !!"));
            return;
        }
        // With this option the code is still checked against the register outside an edit; just
        // the writing is left out.
        if (m_cabecalho.fornecedorSoNaEdicao && !editando(v)) return;
        grava(v, "COD_CLIENTE", codigo);
        grava(v, "NOME_CLI", texto(forn, "RAZAO_SOCIAL"));
        // The place comes from the customers' register, so it is emptied here; otherwise the place
        // of a customer chosen earlier would stay beside the supplier's name.
        grava(v, "PRACA_CLI", QString());
        parceiroMostrado(true);
        return;
    }
    bde::Table& clientes = *f.wwtbl_clientes;
    if (!clientes.Locate(QStringLiteral("CODIGO"), {codigo})) {
        recusaCodigo(wwDBLCD_cliente, QStringLiteral("Cliente não Cadastrado !!"));
        return;
    }
    // An unknown code has been refused by now even on a document that is merely being viewed. From
    // here on the record is written, which needs an edit or insert.
    if (!editando(v)) return;
    bool vendedor = m_cabecalho.vendedorDoCliente;
    // Two ways to treat an unchanged customer. With mesmoClientePelaNota the name and place are
    // written again, and the seller is replaced if the code differs or the nota has none: same
    // customer with seller "05" keeps "05", same customer with no seller takes the customer's.
    // Without it, an unchanged code on a nota that already has a name ends the method early.
    if (m_cabecalho.mesmoClientePelaNota) {
        // The nota's own customer is no new choice: the nota keeps its seller (an imported nota, its
        // order's), which a customer registered without one would otherwise wipe out.
        vendedor = vendedor && (texto(v, "COD_CLIENTE") != codigo || texto(v, "VENDEDOR").isEmpty());
    } else if (codigo == codigo6(m_parceiroAoEntrar) && !texto(v, "NOME_CLI").isEmpty()) {
        // Passing through the field changes nothing: the customer's name, place and seller come with a
        // customer chosen, and a recorded nota keeps its own seller. The code as typed ("1") went into the
        // field as the focus left it: the register's code goes back.
        if (texto(v, "COD_CLIENTE") != codigo) grava(v, "COD_CLIENTE", codigo);
        parceiroMostrado(false);
        return;
    }
    grava(v, "COD_CLIENTE", codigo);
    grava(v, "NOME_CLI", texto(clientes, "NOME"));
    grava(v, "PRACA_CLI", texto(clientes, "PRACA"));
    if (vendedor) grava(v, "VENDEDOR", texto(clientes, "VENDEDOR"));
    parceiroMostrado(false);
}

// Returns true when the document stays, with the cursor back in the given field, and false when it
// has been given up. After false the insert is already cancelled, so a caller must not go on
// writing to the record. Closing the box without choosing counts as staying, since nothing but
// "Sim" discards.
bool TelaDaNota::naoCancelaInclusao(const QString& pergunta, QWidget* campo) {
    // Enter keeps the document where the screen says so: throwing it away takes a deliberate "Sim".
    const int resposta = m_cabecalho.naoPorPadrao
                             ? vcl::MessageDlg(pergunta, vcl::mtConfirmation, vcl::mbYesNo, vcl::mbNo)
                             : vcl::MessageDlg(pergunta, vcl::mtConfirmation, vcl::mbYesNo);
    if (resposta != vcl::mrYes) {
        foca(campo);
        return true;
    }
    desisteDaInclusao();
    return false;
}

// Reached from naoCancelaInclusao once the user has confirmed.
void TVenda_devol::desisteDaInclusao() {
    // The document typed so far is given up: its item first (with the stock it took), then the header.
    wwTbl_venditem->Cancel();
    wwtbl_venddevol->Cancel();
    // With no insert open any more, navigating, leaving and deleting are allowed again.
    for (QWidget* w : std::initializer_list<QWidget*>{navegador, bbtn_sair, bbtn_exclui})
        w->setEnabled(true);
    vaiParaAcesso();
}

void TVenda_devol::parceiroMostrado(bool fornecedor) {
    if (fornecedor)
        mostraCliente(false);
    else
        preenche_labels();
}

void TelaDaNota::DBEdit_nomecliExit() {
    const bde::Table& v = *wwtbl_venddevol;
    if (!editando(v)) return;
    // Both must be missing before the question is asked: a typed name with no code is enough to go
    // on.
    if (texto(v, "NOME_CLI").isEmpty() && texto(v, "COD_CLIENTE").isEmpty())
        naoCancelaInclusao(QStringLiteral("Cliente Obrigatório. Cancelar Inclusao ?"), wwDBLCD_cliente);
}

// ---------------------------------------------------------------- fiscal code and the partner's state

bool TVenda_devol::achaCfop() {
    // Tests the code stored in the record, not the text in the field, so what was typed has to
    // reach the record first.
    return !core::CfopCadastrado(*core::T_Inicial->wwTbl_cfop, texto(*wwtbl_venddevol, "CFOP")).isEmpty();
}

void TVenda_devol::pegaChavesDoCfop() {
    bde::Table& v = *wwtbl_venddevol;
    // While the screen closes or a table is shut the switches keep their last values, as there is
    // no row to read them from.
    if (m_fechando || !v.Active() || !CFOP->Active()) return;
    // A document without a fiscal code has no switches of its own yet.
    const QString codigo = v.IsEmpty() && !editando(v) ? QString() : texto(v, "CFOP");
    const QString cadastrado = codigo.isEmpty() ? QString() : core::CfopCadastrado(*CFOP, codigo);
    // Lookup reads the three switches in one go without moving CFOP from its row. For a missing or
    // unregistered code the list is empty, value() then gives invalid variants, and all three
    // switches become empty strings.
    const QVariantList c = cadastrado.isEmpty() ? QVariantList()
                                                : CFOP->Lookup(QStringLiteral("CODIGO"), {cadastrado},
                                                               QStringLiteral("CALC_ICMS;CALC_FUNR;CALC_IPI"))
                                                      .toList();
    CalcIcms = c.value(0).toString();
    CalcFunr = c.value(1).toString();
    CalcIpi = c.value(2).toString();
    // This is the code recusaCfop falls back to. An unregistered code in the document leaves it
    // empty, so it is never restored as if it had been accepted.
    m_cfopAceito = cadastrado.isEmpty() ? QString() : codigo;
}

// A refused code is never kept: the document goes back to the code accepted before (none for a new one)
// and the cursor stays in the field until a registered code is typed.
void TVenda_devol::recusaCfop(const QString& aviso) {
    bde::Table& v = *wwtbl_venddevol;
    // The typed text is saved first because writing CFOP makes the bound field show the record's
    // value. With "5102" accepted and "9999" typed, the record returns to "5102" while the field
    // shows "9999" again for correction.
    const QString digitado = wwDBLCD_cfop->text();
    if (editando(v) && texto(v, "CFOP") != m_cfopAceito) grava(v, "CFOP", m_cfopAceito);
    lbl_cfop->clear();
    lbl_cfop->hide();
    vcl::MessageDlg(aviso, vcl::mtWarning, vcl::mbOK);
    wwDBLCD_cfop->setText(digitado);
    foca(wwDBLCD_cfop);
}

// A code passes three tests in turn: not empty, registered, and fitting the partner's state. CFOP,
// m_cfopAceito and the switches change after the last one, so a refused code leaves the accepted
// state as it was.
void TVenda_devol::wwDBLCD_cfopExit() {
    bde::Table& v = *wwtbl_venddevol;
    const QString digitado = wwDBLCD_cfop->text().trimmed();
    if (digitado.isEmpty()) {
        naoCancelaInclusao(QStringLiteral("Código Fiscal Obrigatório. Cancelar Inclusao ?"), wwDBLCD_cfop);
        return;
    }
    bde::Table& cfops = *core::T_Inicial->wwTbl_cfop;
    // Found by its digits, whatever points the register or the typing gives it.
    const QString codigo = core::CfopCadastrado(cfops, digitado);
    if (codigo.isEmpty()) {
        recusaCfop(QStringLiteral("Código Fiscal não Cadastrado !!"));
        return;
    }
    // The state of the document's own partner, whatever row the lists stand on.
    core::TT_Inicial& f = *core::T_Inicial;
    const bool fornecedor = lbl_cliforn->text() != QLatin1String("Cliente");
    bde::Table& parceiros = fornecedor ? *f.wwTbl_forn : *f.wwtbl_clientes;
    // Lookup is used instead of Locate so that the partner lists stay on their row. A partner not
    // found gives an empty state, which is passed on to cfopDoEstado.
    const QString ufParceiro =
        parceiros.Lookup(QStringLiteral("CODIGO"), {texto(v, "COD_CLIENTE")}, QStringLiteral("UF"))
            .toString();
    // The codes of foreign trade, beginning with "3", for any partner where the screen takes them.
    const QString digitos = core::DigitosDoCfop(codigo);
    // The foreign trade test comes first and settles the matter alone: with cfopExterior on,
    // "3102" is taken whatever the partner's state.
    const bool valido = (m_opcoes.cfopExterior && digitos.at(0) == QLatin1Char('3')) ||
                        cfopDoEstado(digitos, ufParceiro, parametro("UF"));
    if (!valido) {
        recusaCfop(fornecedor ? QStringLiteral("Código Fiscal Inválido para este Fornecedor")
                              : QStringLiteral("Código Fiscal Inválido para este Cliente"));
        return;
    }
    // The register's spelling replaces the typed one; an equal code is not written again, so
    // passing through the field leaves the record alone.
    if (texto(v, "CFOP") != codigo) grava(v, "CFOP", codigo);
    m_cfopAceito = codigo;
    // These reads need cfops to be still on the row of the code found above, so nothing in between
    // may move that table.
    CalcIcms = texto(cfops, "CALC_ICMS");
    CalcFunr = texto(cfops, "CALC_FUNR");
    CalcIpi = texto(cfops, "CALC_IPI");
    lbl_cfop->setText(texto(cfops, "DESCRICAO"));
    lbl_cfop->show();
}

// ---------------------------------------------------------------- seller, payment form, account

void TelaDaNota::wwDBLCD_vendedorExit() {
    const QString digitado = wwDBLCD_vendedor->text().trimmed();
    if (digitado.isEmpty()) {
        // With vendedorSoNaEdicao, a document without a seller can be walked through while it is
        // only being viewed; the question then comes up just during an edit or insert.
        if (!m_cabecalho.vendedorSoNaEdicao || editando(*wwtbl_venddevol))
            naoCancelaInclusao(QStringLiteral("Vendedor Obrigatório. Cancelar Inclusao ?"), wwDBLCD_vendedor);
        return;
    }
    confereCodigo(*wwtbl_venddevol, "VENDEDOR", wwDBLCD_vendedor, *core::T_Inicial->wwTbl_vendedor, "NOME",
                  lbl_vendedor, QStringLiteral("Vendedor não Cadastrado !!"), digitado);
}

void TVenda_devol::wwDBLCD_formapagtoExit() {
    const QString digitado = wwDBLCD_formapagto->text().trimmed();
    if (digitado.isEmpty()) {
        // The payment form is optional: an empty field hides the old description and asks nothing,
        // unlike the seller.
        lbl_formapagto->hide();
        return;
    }
    confereCodigo(*wwtbl_venddevol, "FPAGTO", wwDBLCD_formapagto, *core::T_Inicial->wwtbl_Fpagto, "NOME",
                  lbl_formapagto, QStringLiteral("Forma de Pagamento não Cadastrada !!"), digitado);
}

void TVenda_devol::wwDBLCD_CtaCxEnter() {
    const QString conta = parametro("CTACX_VENDAS");
    if (conta.isEmpty() || !editando(*wwtbl_venddevol)) return;
    // When CTACX_VENDAS is set, entering the field during an edit puts that account in place of
    // whatever CONTA held.
    grava(*wwtbl_venddevol, "CONTA", conta);
}

void TVenda_devol::wwDBLCD_CtaCxExit() {
    const QString digitado = wwDBLCD_CtaCx->text().trimmed();
    // An empty account is allowed and goes on to the next page; a refused one stops here, so the
    // cursor is not carried away from the field to be corrected.
    if (!digitado.isEmpty() &&
        !confereCodigo(*wwtbl_venddevol, "CONTA", wwDBLCD_CtaCx, *core::T_Inicial->wwTbl_PlanoCta, "NOME",
                       lbl_conta, QStringLiteral("Conta não Cadastrada !!"), digitado))
        return;
    // Leaving by Enter goes on to "Dados Complementares"; a tab clicked, or anything else chosen off the
    // page, is where the user goes.
    const QWidget* agora = QApplication::focusWidget();
    // The move goes ahead when nothing has the focus, when the account field still has it, or when
    // it went to another field of the first page. A focus outside that page is respected.
    if (agora && agora != wwDBLCD_CtaCx && !Paginas->widget(0)->isAncestorOf(agora)) return;
    // The page is switched before the focus is set, since a field on a hidden page cannot take the
    // cursor yet.
    vaiParaAba(1);
    foca(DBEdit_dtsaida);
}

// ---------------------------------------------------------------- "Dados Complementares"

void TVenda_devol::DBEdit_dtsaidaEnter() {
    bde::Table& v = *wwtbl_venddevol;
    if (v.IsEmpty() && !editando(v)) return;
    // Just a null date is filled in, so a date already on the nota survives the visit.
    if (v.FieldByName(QStringLiteral("DT_SAIDA")).IsNull()) grava(v, "DT_SAIDA", win::Clock::today());
    DBEdit_dtsaida->selectAll();
}

void TVenda_devol::DBEdit_hsaidaEnter() {
    bde::Table& v = *wwtbl_venddevol;
    if (v.IsEmpty() && !editando(v)) return;
    // A lone ":" is a time with no digits and counts as empty. The time is written on the 24-hour
    // clock, such as "14:05".
    if (texto(v, "HR_SAIDA").trimmed().isEmpty() || texto(v, "HR_SAIDA") == QLatin1String(":"))
        grava(v, "HR_SAIDA", win::Clock::now().time().toString(QStringLiteral("hh:mm")));
    DBEdit_hsaida->selectAll();
}

void TVenda_devol::wwDBLCD_observExit() {
    const QString digitado = wwDBLCD_observ->text().trimmed();
    if (digitado.isEmpty()) {
        lbl_observ->hide();
        return;
    }
    confereCodigo(*wwtbl_venddevol, "OBSERV1", wwDBLCD_observ, *core::T_Inicial->wwtbl_observ, "DESCRICAO",
                  lbl_observ, QStringLiteral("Observação não Cadastrada !!"), digitado);
}

void TVenda_devol::DBEdit_obserChange() {
    // With saltoDaObservacao at 60, the sixtieth character moves the cursor on. The test is "at
    // least", so pasted text that overshoots the limit jumps as well.
    if (m_opcoes.observacao3 && DBEdit_obser->text().size() >= m_opcoes.saltoDaObservacao) foca(DBEdit16);
}

void TVenda_devol::DBEdit_obserEnter() {
    if (!m_opcoes.larguraDoLayout) return;
    // The observation is as wide as the nota layout prints it.
    bde::Table layout;
    layout.SetDatabaseName(QStringLiteral("KALMIRO"));
    layout.SetTableName(QStringLiteral("NOTAITEM.DB"));
    // This width applies when the layout has no OBSERV2 row or its table cannot be opened.
    // Otherwise the first OBSERV2 row wins, and the table is read again at each entry, so a
    // changed layout takes effect without reopening the screen.
    int largura = 80;
    try {
        layout.Open();
        for (layout.First(); !layout.Eof(); layout.Next())
            if (texto(layout, "CAMPO") == QLatin1String("OBSERV2")) {
                largura = int(numero(layout, "TAMANHO"));
                break;
            }
    } catch (const bde::EDatabaseError&) {
        // Without the layouts the field keeps the width it had.
    }
    DBEdit_obser->SetMaxLength(largura);
}

void TVenda_devol::DBEdit16Exit() {
    if (!m_opcoes.observacaoAoTransportador) return;
    // Only a move within the page: a tab clicked or a button pressed is where the user goes.
    const QWidget* agora = QApplication::focusWidget();
    const QWidget* ultima = m_opcoes.observacao3 ? static_cast<QWidget*>(DBEdit16) : DBEdit_obser;
    // No focus at all, as when another window comes forward, moves nothing. After Enter the key
    // handler has already chosen the carrier, and this merely confirms it.
    if (agora && agora != ultima && Paginas->widget(1)->isAncestorOf(agora)) foca(wwDBLCD_transp);
}

// ---------------------------------------------------------------- the service

void TVenda_devol::Button1Click() {
    bde::Table& v = *wwtbl_venddevol;
    if (v.IsEmpty() && !editando(v)) return;
    // The record goes into edit before the memo is bound to it, so that the text can be changed
    // and also put back.
    editaCabecalho();
    // The memo works on the live field, so the old text is kept here and written back if the
    // dialog is cancelled.
    const QVariant antes = v.FieldByName(QStringLiteral("SERVICO")).Value();
    QDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("wwMemoDialog1"));
    dialogo.setWindowTitle(QStringLiteral("Descrição do Serviço"));
    auto* memo = new vcl::TDBMemo(&dialogo);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->SetDataSource(wwsrc_venddevol);
    memo->SetDataField(QStringLiteral("SERVICO"));
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    auto* l = new QVBoxLayout(&dialogo);
    l->addWidget(memo);
    l->addWidget(botoes);
    dialogo.resize(520, 300);
    // Accepting does not depend on the memo having lost the focus: UpdateRecord pushes its text
    // into the field before the dialog and its controls are destroyed.
    if (dialogo.exec() == QDialog::Accepted)
        memo->UpdateRecord();
    else
        grava(v, "SERVICO", antes);
    foca(DBEdit_vlrservico);
}

void TelaDaNota::gravaIss() {
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& parametros = *core::T_Inicial->wwtbl_parametros;
    abre(parametros);
    const double servico = numero(v, "TOT_SERV");
    // ALIQ_ISS is a percentage: a service of 1000 at 5 gives 1000 * 0.05 = 50. With no parameters
    // row the rate is 0, and a service of 0 writes a tax of 0 over any earlier one.
    const double aliquota = parametros.IsEmpty() ? 0.0 : numero(parametros, "ALIQ_ISS");
    const rtl::Currency iss =
        servico != 0 ? rtl::Currency::fromDouble(servico) * (aliquota * 0.01) : rtl::Currency();
    grava(v, "TOT_ISS", iss.toDouble());
}

void TVenda_devol::DBEdit_vlrservicoExit() {
    if (!editando(*wwtbl_venddevol)) return;
    // The tax is stored before totaliza runs, so the totals are made with the new TOT_ISS in the
    // record.
    gravaIss();
    totaliza();
}

void TVenda_devol::DBEdit_vlrservicoKeyDown(int& key) {
    // Enter and Down go forward, Up goes back. The key is zeroed before the focus moves so that it
    // is not acted on again.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        key = 0;
        focusNextChild();
    } else if (key == Qt::Key_Up) {
        key = 0;
        focusPreviousChild();
    }
}

void TVenda_devol::DBEdit17Exit() {
    bde::Table& v = *wwtbl_venddevol;
    if (!editando(v)) return;
    // "123" becomes "000123" and an empty number becomes "000000"; one longer than six characters
    // is kept whole, since rightJustified does not cut by default.
    grava(v, "PEDD_IMP", texto(v, "PEDD_IMP").rightJustified(6, QLatin1Char('0')));
}

void TVenda_devol::wwDBLCD_transpExit() {
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& transportes = *core::T_Inicial->wwTbl_trans;
    const QString digitado = wwDBLCD_transp->text().trimmed();
    // An empty carrier just hides the name; this handler leaves COD_TRANS and PLACA untouched.
    if (digitado.isEmpty()) {
        lbl_transp->hide();
        return;
    }
    QString codigo;
    if (digitado == QLatin1String("0")) {
        // The occasional carrier, registered on the spot.
        codigo = QStringLiteral("999999");
        wwDBLCD_transp->setText(codigo);
        // The form may destroy itself when closed. The QPointer then turns null, so the delete
        // below is skipped instead of freeing it twice.
        QPointer<masterdata::TCadastraTrans> cadastro = vcl::CreateForm<masterdata::TCadastraTrans>(this);
        cadastro->ShowModal();
        if (cadastro) delete cadastro.data();
        // The table is refreshed so that the row just registered can be found. If the user closed
        // the form without recording one, the search fails and the method ends with no warning and
        // no carrier written.
        transportes.Refresh();
        if (!transportes.Locate(QStringLiteral("CODIGO"), {codigo})) {
            lbl_transp->hide();
            return;
        }
    } else {
        codigo = codigo6(digitado);
        if (!transportes.Locate(QStringLiteral("CODIGO"), {codigo})) {
            recusaCodigo(wwDBLCD_transp, QStringLiteral("Transportador não Cadastrado !!"));
            return;
        }
    }
    grava(v, "COD_TRANS", codigo);
    // The carrier's plate is a suggestion: when the register holds none, a plate already on the
    // nota is not wiped out.
    if (!placaVazia(texto(transportes, "PLACA"))) grava(v, "PLACA", texto(transportes, "PLACA"));
    lbl_transp->setText(texto(transportes, "NOME"));
    lbl_transp->show();
}

void TVenda_devol::DBEdit_placaExit() {
    vaiParaAba(2);
    // Leaving the plate records the header. A database error is shown here because an exception
    // must not escape through Qt's event handling; the lines after the catch run in either case.
    try {
        editaCabecalho();
        postaCabecalho();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    bbtn_sair->setEnabled(true);
    bbtn_exclui->setEnabled(true);
    mostraAbaInferior(2, m_opcoes.produtoAposPlaca);
}

} // namespace notas
