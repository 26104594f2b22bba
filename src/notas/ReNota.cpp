/*
 * Reissues recorded notas and coupons on the form of the sale screen, whose controls it hides,
 * renames and extends in code with service, tax substitution and boleto fields. Its handlers work
 * on the current row of wwtbl_venddevol and on the shared tables of core::T_Inicial. At recording,
 * caixaDaGravacao can post the nota's total to the cash book under CTRL_LCTCX. At printing,
 * imprimeNumerada sends the nota to an NF-e generator, which is handed a text file and a control
 * number in the parameters, or else to paper. Boletos come last, as they need a nota already
 * numbered and a registered bank.
 */
#include "ReNota.h"

#include "Auto0021Rotinas.h"
#include "EmitirNotaQuilta.h"
#include "IntegracaoBoletos.h"
#include "TelaObsNFE.h"
#include "core/Auto0000.h"
#include "core/Validac.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "counter/Balcao.h"
#include "counter/BemaVendRotinas.h"
#include "emitirnotaquilta2.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"
#include "platform/win/Settings.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

namespace notas {

// Becomes null by itself when the screen is destroyed, so it has to be tested before use.
QPointer<TReemite> Reemite;

using namespace vendadevol;

namespace {

// The box layout under `raiz` that holds `w`, and its place there.
QBoxLayout* caixaDe(QLayout* raiz, QWidget* w, int* posicao) {
    // An item that holds a widget has no layout of its own, so the recursion ends here with null.
    if (!raiz) return nullptr;
    for (int i = 0; i < raiz->count(); ++i) {
        QLayoutItem* item = raiz->itemAt(i);
        if (item->widget() == w) {
            *posicao = i;
            // A widget sitting in a grid or form layout gives null even though it was found, and
            // poeJunto then inserts nothing.
            return qobject_cast<QBoxLayout*>(raiz);
        }
        if (QBoxLayout* achou = caixaDe(item->layout(), w, posicao)) return achou;
    }
    return nullptr;
}

// Puts widgets into the row of `vizinho`, just before it (or just after it).
void poeJunto(QWidget* vizinho, std::initializer_list<QWidget*> novos, bool depois) {
    // The index grows with each insertion, which keeps the order of `novos`. With the neighbour at
    // 3, three widgets placed before it take 3, 4 and 5 and push it to 6; placed after it they
    // start at 4.
    int i = 0;
    QBoxLayout* caixa = caixaDe(vizinho->parentWidget()->layout(), vizinho, &i);
    if (!caixa) return;
    if (depois) ++i;
    for (QWidget* w : novos)
        caixa->insertWidget(i++, w);
}

// The labels of `pai` named for a control (or, without a control, by their text).
QLabel* rotuloDe(QWidget* pai, QWidget* campo, const QString& texto = {}) {
    for (QLabel* l : pai->findChildren<QLabel*>())
        if ((campo && l->buddy() == campo) || (!campo && l->text() == texto)) return l;
    return nullptr;
}

// The buddy is also what rotuloDe searches by, so labels made here can be found from their field.
QLabel* novoRotulo(const QString& texto, QWidget* campo, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setBuddy(campo);
    return l;
}

// The cash movement of a control number in one book: its date and value; false when that book has none.
bool movimentoDoLivro(int controle, const QString& livro, QDate* data, double* valor) {
    bde::Table t;
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(QStringLiteral("TBLCAIXA.DB"));
    t.Open();
    // Both fields must match: the same control number under another AUXILIAR is not this nota's
    // movement.
    if (!t.Locate(QStringLiteral("CTRL_LCTS;AUXILIAR"), {controle, livro})) return false;
    *data = t.FieldByName(QStringLiteral("DATA")).AsDate();
    *valor = numero(t, "VALOR");
    return true;
}

} // namespace

// The base constructor has to finish first: montaReemissao moves and hides controls that it made.
TReemite::TReemite(QWidget* owner) : TVenda_devol(owner, QStringLiteral("TReemite")) {
    Reemissao = true;
    SetCaption(QStringLiteral("Vendas e Devoluções - Notas/Cupons"));
    montaReemissao();
}

// The order of the steps matters. Controls must exist before they are placed, put in the tab order
// or connected, and DBEdit18 changes its meaning on the way: the payment type in the first part,
// the substitution base from the second on.
void TReemite::montaReemissao() {
    // ---- "Principal": the number may be typed; the bank in place of the currency; the service value in
    // place of the payment type and the order printout.
    DBEdit10->SetReadOnly(false);
    // Being writable is not enough to type in it: the field must also take the focus by click and
    // by Tab.
    DBEdit10->setFocusPolicy(Qt::StrongFocus);
    DBEdit10->SetMaxLength(6);
    QWidget* principal = DBEdit10->parentWidget();
    if (QLabel* l = rotuloDe(principal, wwDBLookupComboDlg1)) l->setText(QStringLiteral("Banco"));
    // Each entry is field, width and title, parted by tabs: CODIGO is shown 3 characters wide
    // under "Código".
    wwDBLookupComboDlg1->SetSelected({QStringLiteral("CODIGO\t3\tCódigo"), QStringLiteral("NOME\t41\tNome")});
    wwDBLookupComboDlg1->SetLookupField(QStringLiteral("CODIGO"));
    Ind->hide();
    int i = 0;
    // The widget just before Ind in its row goes with it. At position 0 there is none, hence the
    // test.
    if (QBoxLayout* caixa = caixaDe(principal->layout(), Ind, &i); caixa && i > 0)
        if (QWidget* conta = caixa->itemAt(i - 1)->widget()) conta->hide();
    if (QLabel* l = rotuloDe(principal, DBEdit18)) l->hide();
    // The member is given to another field below, so the old control is kept in a local. Its
    // object name is cleared to leave the name "DBEdit18" to the new one, otherwise a search by
    // name could find either.
    vcl::TDBEdit* tipoPagamento = DBEdit18;
    tipoPagamento->hide();
    tipoPagamento->setObjectName(QString());
    Button2->hide();
    NewBanco = new QLabel(principal);
    NewBanco->setObjectName(QStringLiteral("NewBanco"));
    NewBanco->setMinimumWidth(NewBanco->fontMetrics().averageCharWidth() * 30);
    DBEdit_vlrservico = counter::CampoDaTela(principal, "DBEdit_vlrservico", wwsrc_venddevol, "TOT_SERV");
    DBEdit_vlrservico->setFixedWidth(DBEdit_vlrservico->fontMetrics().averageCharWidth() * 12 + 18);
    Button1 = counter::BotaoDaTela(principal, "Button1", QStringLiteral("&Descrição"));
    Button1->setFocusPolicy(Qt::NoFocus);
    poeJunto(wwDBLookupComboDlg1, {NewBanco}, true);
    // The hidden payment type field still holds its place in the layout and serves as the mark for
    // the service fields.
    poeJunto(
        tipoPagamento,
        {novoRotulo(QStringLiteral("Vlr.Serviço"), DBEdit_vlrservico, principal), DBEdit_vlrservico, Button1},
        false);
    setTabOrder(wwDBLookupComboDlg1, DBEdit_vlrservico);
    SetDecimalComma(DBEdit_vlrservico, true);

    // ---- "Produtos": the substitution base and value of the item between its price and its discount; the
    // serial numbers kept but not shown; the product's nota price.
    QWidget* produtos = DBEdit_percdesc->parentWidget();
    DBEdit18 = counter::CampoDaTela(produtos, "DBEdit18", wwsrc_venditem, "BASE_SUBST");
    DBEdit19 = counter::CampoDaTela(produtos, "DBEdit19", wwsrc_venditem, "VL_SUBST");
    for (vcl::TDBEdit* e : {DBEdit18, DBEdit19})
        e->setFixedWidth(e->fontMetrics().averageCharWidth() * 11 + 18);
    // Placed before the discount's label rather than before its field, so that the label and its
    // field stay side by side.
    poeJunto(rotuloDe(produtos, DBEdit_percdesc),
             {novoRotulo(QStringLiteral("Base S.T."), DBEdit18, produtos), DBEdit18,
              novoRotulo(QStringLiteral("Valor S.T."), DBEdit19, produtos), DBEdit19},
             false);
    setTabOrder(DBEdit_vlrunitario, DBEdit18);
    setTabOrder(DBEdit18, DBEdit19);
    setTabOrder(DBEdit19, DBEdit_percdesc);
    // The grid stays alive inside the hidden group, so code that uses it goes on working.
    if (auto* garantias = qobject_cast<QGroupBox*>(wwDBGrid4->parentWidget())) garantias->hide();
    for (QLabel* l : {lbl_precoprod, lbl_precotabela})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // ---- the buttons: the nota and its boleto.
    BBtn_ImpNF->setText(QStringLiteral("&Imprime N.F."));
    BBtn_ImpNF->setToolTip(QStringLiteral("Imprimir Nota Fiscal"));
    BitBtn4 = counter::BotaoDaTela(BBtn_ImpNF->parentWidget(), "BitBtn4", QStringLiteral("&Imprime Boleto"));
    BitBtn4->setToolTip(QStringLiteral("Imprimir Boleto"));
    poeJunto(BBtn_ImpNF, {BitBtn4}, true);

    MemoObs = new QTextEdit(this);
    MemoObs->setObjectName(QStringLiteral("MemoObs"));
    QFont courier(QStringLiteral("Courier"), 13);
    courier.setBold(true);
    MemoObs->setFont(courier);
    // Not shown to the user: BitBtn4Click fills it with the last boleto instructions.
    MemoObs->hide();
    DeclaraIntegracaoBoletos();
    BoletosIntegracao = counter::TabelaNomeada(this, "BoletosIntegracao", "KALMIRO", "IntegracaoBoletos.DB");

    // ---- handlers of its own
    aoEntrar(wwDBLCD_cfop, [this] { wwDBLCD_cfopEnter(); });
    aoSair(DBEdit_vlrservico, [this] { DBEdit_vlrservicoExit(); });
    OnKeyDown(DBEdit_vlrservico, [this](int& key, Qt::KeyboardModifiers) { DBEdit_vlrservicoKeyDown(key); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    aoSair(wwDBLookupComboDlg1, [this] { wwDBLookupComboDlg1Exit(); });
    // NewBanco is a plain label, not bound to the table, so each move to another nota has to
    // refresh it.
    connect(wwsrc_venddevol, &bde::DataSource::dataSetScrolled, this, [this] { mostraBanco(); });
    // The substitution fields take the price field's handlers, each moving on to the next field.
    for (vcl::TDBEdit* e : {DBEdit18, DBEdit19}) {
        aoEntrar(e, [this] { DBEdit_vlrunitarioEnter(); });
        SetDecimalComma(e, true);
    }
    // The same path as the tab order above: base, value, discount.
    aoSair(DBEdit18, [this] { saiDoCampoSubst(DBEdit19, DBEdit18); });
    aoSair(DBEdit19, [this] { saiDoCampoSubst(DBEdit_percdesc, DBEdit19); });
}

void TReemite::FormCreate() {
    TVenda_devol::FormCreate();
    // Affects the display alone; the stored values keep their decimals.
    for (const char* c : {"BASE_SUBST", "VL_SUBST"})
        wwTbl_venditem->FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral("###,##0.00");
}

// With no item open the focus is left alone. Otherwise confereCusto decides: true moves on to
// `proximo`, false brings the user back to the field just left.
void TReemite::saiDoCampoSubst(QWidget* proximo, QWidget* campo) {
    if (!itemAberto()) return;
    foca(confereCusto() ? proximo : campo);
}

void TReemite::mostraBanco() {
    const bde::Table& v = *wwtbl_venddevol;
    bde::Table& bancos = *core::T_Inicial->wwtbl_bancos;
    // On this screen MOEDA holds the bank's code. A first nota being inserted still leaves the
    // table empty, so the edit state is tested as well before giving up on the row.
    const QString codigo = v.Active() && !(v.IsEmpty() && !editando(v)) ? texto(v, "MOEDA") : QString();
    // Lookup fetches the name without moving the banks' cursor, which other code may rely on.
    NewBanco->setText(
        codigo.isEmpty() || !bancos.Active()
            ? QString()
            : bancos.Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("NOME")).toString());
}

// Choosing a bank does not scroll the table, so the dataSetScrolled connection would miss it.
void TReemite::wwDBLookupComboDlg1Exit() {
    mostraBanco();
}

void TReemite::wwDBLCD_cfopEnter() {
    // The default is offered just for a blank field of a nota being edited; a code already there
    // is not replaced.
    if (!wwDBLCD_cfop->text().trimmed().isEmpty() || !editando(*wwtbl_venddevol)) return;
    bde::Table& padrao = *core::T_Inicial->CFOP;
    abre(padrao);
    if (padrao.IsEmpty()) return;
    const QString codigo = texto(padrao, "AvistaRS");
    if (codigo.isEmpty()) return;
    wwDBLCD_cfop->setText(codigo);
    // Selected whole, so that typing replaces the suggestion.
    wwDBLCD_cfop->selectAll();
}

// ---------------------------------------------------------------- the service

void TReemite::Button1Click() {
    bde::Table& v = *wwtbl_venddevol;
    if (v.IsEmpty() && !editando(v)) return;
    // The header enters edit before the old text is read and the memo is bound, so both refer to
    // the row being changed.
    editaCabecalho();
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
    // The bound memo may have stored its text when it lost the focus to a button, so Cancel writes
    // the old value back instead of just closing. Either way the header is not posted here.
    if (dialogo.exec() == QDialog::Accepted)
        memo->UpdateRecord();
    else
        grava(v, "SERVICO", antes);
    foca(DBEdit_vlrservico);
}

void TReemite::DBEdit_vlrservicoExit() {
    bde::Table& v = *wwtbl_venddevol;
    if (!editando(v)) return;
    // Taken from the field and not from the text on screen. Without a parameters row the rate is
    // zero, and so is the tax.
    const double servico = numero(v, "TOT_SERV");
    const double aliquota = core::T_Inicial->wwtbl_parametros->IsEmpty()
                                ? 0.0
                                : numero(*core::T_Inicial->wwtbl_parametros, "ALIQ_ISS");
    // ALIQ_ISS is a percentage: a service of 1000.00 at 5 gives 1000 * 0.05 = 50.00. A service of
    // zero writes a zero tax, which clears the one left by an earlier value.
    const rtl::Currency iss =
        servico != 0 ? rtl::Currency::fromDouble(servico) * (aliquota * 0.01) : rtl::Currency();
    grava(v, "TOT_ISS", iss.toDouble());
    // After TOT_ISS is written, so the totals are worked out with the new tax in the row.
    totaliza();
}

void TReemite::DBEdit_vlrservicoKeyDown(int& key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        // Zeroing the key marks it as used; the field does not handle it again after the focus has
        // moved.
        key = 0;
        focusNextChild();
    } else if (key == Qt::Key_Up) {
        key = 0;
        focusPreviousChild();
    }
}

// ---------------------------------------------------------------- recording and printing

bool TReemite::caixaDaGravacao() {
    // False means this way of posting does not apply: Auxiliar is not "Sim", or a bank collects
    // the nota. True covers a posting made here and also the cases with nothing to post, such as a
    // payment form filled in, no account, or a total that has not changed.
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& ajuste = *f.T_AjusteSist;
    abre(ajuste);
    if (ajuste.IsEmpty() || texto(ajuste, "Auxiliar") != QLatin1String("Sim")) return false;
    if (!wwDBLCD_formapagto->text().trimmed().isEmpty()) return true;
    // The bank box took the place of the currency, so it can still hold "REAIS", which counts as
    // no bank.
    const QString banco = wwDBLookupComboDlg1->text().trimmed();
    // A nota a bank collects is not cash.
    if (!banco.isEmpty() && banco != QLatin1String("REAIS")) return false;

    bde::Table& v = *wwtbl_venddevol;
    const QString conta = texto(v, "CONTA");
    // Without an account there is nothing to post to.
    if (conta.isEmpty()) return true;
    for (bde::Table* t : {f.wwTbl_MovCaixa, f.wwTbl_PlanoCta, f.wwTbl_SldCaixa, f.wwtbl_parametros})
        abre(*t);
    // The movement is searched, written and balanced within this book alone.
    const QString livro = texto(v, "AUXILIAR");
    const rtl::Currency total = rtl::Currency::fromDouble(numero(v, "TOT_NOTA"));
    const QString documento =
        wwTbl_ctasreceber->IsEmpty() ? QString() : texto(*wwTbl_ctasreceber, "DOCUMENTO");
    // The nota's movement is the one its control number names in its book: recorded again, it takes the new
    // total on its own day instead of counting a second time.
    const bde::Field& ctrl = v.FieldByName(QStringLiteral("CTRL_LCTCX"));
    QDate dia;
    double antes = 0;
    if (!ctrl.IsNull() && movimentoDoLivro(ctrl.AsInteger(), livro, &dia, &antes)) {
        const rtl::Currency anterior = rtl::Currency::fromDouble(antes);
        // Recording again without a change of total touches neither the book nor the balance.
        if (anterior == total) return true;
        // A nota posted at 250.00 and now worth 300.00 passes 300.00 and then 250.00, both on the
        // day of the first posting, because the old value is already in that day's balance.
        core::AtualizaSaldoCaixaAux(QStringLiteral("ALTERACAO"), conta, conta, dia, dia, total, anterior,
                                    livro, *f.wwTbl_PlanoCta, *f.wwtbl_parametros, *f.wwTbl_SldCaixa,
                                    core::Sentido::Entrada);
        core::GravaMovCaixaAux(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, documento, dia, QString(), QString(),
                               QString(), conta, QStringLiteral("ALTERACAO"), livro, total, dia.month(),
                               dia.year(), ctrl.AsInteger(), core::Sentido::Entrada);
        return true;
    }
    // Tested after the alteration, so an existing movement can still go down to zero while a new
    // one of zero is not made.
    if (total.isZero()) return true;
    const QDate hoje = win::Clock::today();
    const int controle = core::ProximoControle(*f.wwtbl_parametros, QStringLiteral("0"));
    core::GravaMovCaixaAux(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, documento, hoje, QString(), QString(),
                           QString(), conta, QStringLiteral("INCLUSAO"), livro, total, hoje.month(),
                           hoje.year(), controle, core::Sentido::Entrada);
    core::AtualizaSaldoCaixaAux(QStringLiteral("INCLUSAO"), conta, conta, hoje, hoje, total, total, livro,
                                *f.wwTbl_PlanoCta, *f.wwtbl_parametros, *f.wwTbl_SldCaixa,
                                core::Sentido::Entrada);
    // Written and posted at once: the next recording finds the movement by this number, and losing
    // it would count the nota twice.
    grava(v, "CTRL_LCTCX", controle);
    if (editando(v)) v.Post();
    return true;
}

// ---------------------------------------------------------------- the NF-e hand-off

namespace {

// The setting under "Programas/" gives the path; the default is an .exe of that name in the
// program's folder.
QString programaNFe(const char* nome) {
    return win::configuredProgramPath(QStringLiteral("Programas/") + QLatin1String(nome),
                                      win::programFolder() + QLatin1Char('/') + QLatin1String(nome) +
                                          QStringLiteral(".exe"));
}

// The firm that uses the second generator, by its tax number (a setting), in either of the forms the
// parameters may hold it: punctuated or 14 bare digits.
bool usaGeradorKesto(const QString& cgc) {
    QString digitos = win::Settings::value(QStringLiteral("NFe/CnpjGeradorKesto")).toString();
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // A setting that is missing or does not have 14 digits matches no firm, so the first generator
    // is used.
    if (digitos.size() != 14) return false;
    // Rebuilds the punctuation: 12345678000190 becomes 12.345.678/0001-90.
    const QString pontuado = digitos.left(2) + QLatin1Char('.') + digitos.mid(2, 3) + QLatin1Char('.') +
                             digitos.mid(5, 3) + QLatin1Char('/') + digitos.mid(8, 4) + QLatin1Char('-') +
                             digitos.mid(12, 2);
    const QString c = cgc.trimmed();
    return c == pontuado || c == digitos;
}

} // namespace

// Either generator being installed sends the nota to the NF-e path. Which of the two is started is
// decided later, in entregaNFe, by the firm's tax number.
void TReemite::imprimeNumerada(int controle) {
    const bool gerador =
        QFileInfo(programaNFe("GerarNFE")).isFile() || QFileInfo(programaNFe("GerarNFE_KESTO")).isFile();
    if (gerador)
        entregaNFe(controle);
    else
        imprimeEmPapel(controle);
}

// Hands the nota over in a fixed order: the observations, then the control number in the
// parameters, then the start of the generator, which must find both in place. A database write
// that fails ends the hand-off; a failure to write the text file or to start the program is
// reported and the rest goes on.
void TReemite::entregaNFe(int controle) {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_venddevol;
    // Also makes the nota the current row, which the texts below are read from and written to.
    if (!v.Locate(QStringLiteral("CONTROLE"), {controle})) return;
    // Each hand-off its own dialog, owned by this screen.
    auto* dialogo = new TFObsNFE(this);
    FObsNFE = dialogo;
    dialogo->Memo1->clear();
    const QString servico = texto(v, "SERVICO");
    // The service description takes precedence; without one the two observation fields are
    // offered, one to a line. The table keeps line ends as CR LF, so they become LF for the editor
    // and CR LF again when saved.
    if (!servico.isEmpty())
        dialogo->Memo1->setPlainText(QString(servico).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else
        dialogo->Memo1->setPlainText(texto(v, "OBSERV2") + QLatin1Char('\n') + texto(v, "OBSERV3"));
    // Cancelling skips the text alone; the control number is still handed over.
    if (dialogo->ShowModal() == vcl::mrOk) {
        const QStringList linhas = dialogo->Linhas();
        if (!tentaGravar([&] {
                editaCabecalho();
                grava(v, "SERVICO", linhas.join(QStringLiteral("\r\n")));
                v.Post();
            }))
            return;
        // Written aside and renamed into place: the generator never reads half a file.
        QString erro;
        if (!win::writeTextFile(win::programFolder() + QStringLiteral("/ObsNFE.txt"), linhas, &erro))
            vcl::MessageDlg(QStringLiteral("Não foi possível gravar ObsNFE.txt: ") + erro, vcl::mtError,
                            vcl::mbOK);
    }
    // The sale the generator is to take. Its own cursor, read under the lock: the main form's row may be
    // older than another workstation's numbers.
    if (!tentaGravar([&] {
            bde::Table parametros;
            parametros.SetDatabaseName(QStringLiteral("KALMIRO"));
            parametros.SetTableName(QStringLiteral("PARAMETR.DB"));
            parametros.Open();
            bde::Transaction t(*parametros.database());
            parametros.Refresh();
            if (parametros.IsEmpty()) throw core::Exception(QStringLiteral("Parâmetros não cadastrados."));
            parametros.Edit();
            // The field is a floating one, and a double holds any 32-bit control number exactly.
            grava(parametros, "FLOAT_LIVRE", double(controle));
            parametros.Post();
            t.commit();
        }))
        return;
    // The row was changed through another cursor, so the main form's copy is read again before it
    // is used.
    f.wwtbl_parametros->Refresh();
    const char* programa = usaGeradorKesto(parametro("CGC")) ? "GerarNFE_KESTO" : "GerarNFE";
    const win::StartResult r = win::startConfiguredProgram(
        QStringLiteral("Programas/") + QLatin1String(programa),
        win::programFolder() + QLatin1Char('/') + QLatin1String(programa) + QStringLiteral(".exe"));
    if (!r.ok) vcl::MessageDlg(r.message, vcl::mtWarning, vcl::mbOK);
    // Recorded whatever became of the start.
    bbtn_gravaClick();
}

// Both forms are handled through the base class pointer, so closing, opening and printing are the
// same for either.
void TReemite::imprimeEmPapel(int controle) {
    // The customer's second form where its printer file is installed.
    TFImprimirQuilta* impressora = nullptr;
    if (QFileInfo::exists(win::mapPath(QStringLiteral("c:\\Sistema\\Nota.ini")))) {
        auto* segunda = new TFImprimirQuilta2(this);
        FImprimirQuilta2 = segunda;
        impressora = segunda;
    } else {
        impressora = new TFImprimirQuilta(this);
        FImprimirQuilta = impressora;
    }
    // The form serves as the printing engine and is not shown.
    impressora->hide();
    // The rows just written.
    impressora->Vendas->Close();
    impressora->Vendas->Open();
    impressora->ImprimeNota(controle);
}

// ---------------------------------------------------------------- the boletos

void TReemite::BitBtn4Click() {
    bde::Table& v = *wwtbl_venddevol;
    if (!v.Active() || (v.IsEmpty() && !editando(v))) return;
    // Returns nothing, which lets each check below warn and leave in one statement.
    auto aviso = [](const char* texto) {
        vcl::MessageDlg(QString::fromUtf8(texto), vcl::mtWarning, vcl::mbOK);
    };
    // The number is the sign that the nota was issued; a boleto cannot come before it.
    if (texto(v, "NRO_NOTA").isEmpty()) return aviso("Nota Fiscal Não foi Impressa!");
    const QString banco = wwDBLookupComboDlg1->text().trimmed();
    if (banco.isEmpty()) return aviso("Banco Não Selecionado!");
    bde::Table& bancos = *core::T_Inicial->wwtbl_bancos;
    abre(bancos);
    // Read again before the search, so a bank registered meanwhile at another workstation is
    // found.
    bancos.Refresh();
    if (!bancos.Locate(QStringLiteral("CODIGO"), {banco})) return aviso("Banco Não Cadastrado!");
    int linhas = 0;
    // `linhas` is set inside the guarded call; when that fails, nothing below runs.
    if (!tentaGravar([&] { linhas = GeraBoletos(*wwTbl_ctasreceber, banco); })) return;
    bancos.Refresh();
    // Back on the chosen bank, since the refreshed table is shared with the rest of the program.
    bancos.Locate(QStringLiteral("CODIGO"), {banco});
    abre(*BoletosIntegracao);
    BoletosIntegracao->Refresh();
    if (!BoletosIntegracao->IsEmpty()) {
        BoletosIntegracao->Last();
        MemoObs->setPlainText(texto(*BoletosIntegracao, "INSTRUCOES"));
    }
    // No lines generated means nothing to send, so the remittance program is not started.
    if (linhas == 0) return;
    const win::StartResult r = IniciaRemessaBoletos();
    if (!r.ok) vcl::MessageDlg(r.message, vcl::mtWarning, vcl::mbOK);
}

} // namespace notas
