/*
 * Builds and runs what the order screens have in common, as functions that keep no state of their
 * own: they work on the shared tables of the main form, core::T_Inicial, and on the widgets and
 * tables the screen passes in. A screen first links its detail tables and builds its controls and
 * frame, and then hands user actions to the header, line and installment steps. What differs
 * between screens comes in as callbacks, such as `descarta`, which drops the line being typed.
 * AbreTabelasDosPedidos, when a screen is shown, must be matched by one FechaTelaPedido at its
 * close, which releases the same tables.
 */
#include "TelaPedido.h"

#include "PedidoRotinas.h"
#include "core/Auto0000.h"
#include "core/Validac.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/SpinEdit.h"
#include "platform/win/Clock.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace orders {

QPushButton* BotaoPedido(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    if (!dica.isEmpty()) b->setToolTip(dica);
    return b;
}

// The width of "0" in the widget's own font times the count, plus 14 pixels for frame and margins:
// with a 7-pixel digit, 9 characters give 9 * 7 + 14 = 77. Wide letters such as "W" may therefore
// not fit in the same count.
int LarguraPedido(const QWidget* w, int caracteres) {
    return w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * caracteres + 14;
}

// The edit is bound to the field `dado` of whatever table `fonte` stands on, so it follows the
// source when that is bound or unbound later.
vcl::TDBEdit* CampoPedido(QWidget* pai, const char* nome, bde::DataSource* fonte, const char* dado,
                          int caracteres) {
    auto* e = new vcl::TDBEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->SetDataSource(fonte);
    e->SetDataField(QLatin1String(dado));
    e->setFixedWidth(LarguraPedido(e, caracteres));
    return e;
}

QLineEdit* EditPedido(QWidget* pai, const char* nome, int caracteres, bool direita) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setFixedWidth(LarguraPedido(e, caracteres));
    if (direita) e->setAlignment(Qt::AlignRight);
    return e;
}

vcl::TwwDBLookupCombo* LookupPedido(QWidget* pai, const char* nome, int caracteres) {
    auto* c = new vcl::TwwDBLookupCombo(pai);
    c->setObjectName(QLatin1String(nome));
    c->setFixedWidth(LarguraPedido(c, caracteres));
    return c;
}

QLabel* RotuloPedido(const QString& texto, QWidget* pai, QWidget* amigo) {
    auto* l = new QLabel(texto, pai);
    if (amigo) l->setBuddy(amigo);
    return l;
}

// The final stretch takes the spare width, which keeps the widgets together at the left. The row
// has no parent yet: the caller must add it to a layout that will own it.
QHBoxLayout* FilaPedido(std::initializer_list<QWidget*> ws) {
    auto* h = new QHBoxLayout;
    h->setSpacing(4);
    for (QWidget* w : ws)
        h->addWidget(w);
    h->addStretch();
    return h;
}

bde::Table* TabelaDosPedidos() {
    return core::T_Inicial ? core::T_Inicial->wwtbl_pedidos : nullptr;
}

// The order of the tests matters: a null or closed table is ruled out before it is asked whether
// it has rows.
bool HaPedido(const bde::Table* pedidos) {
    return pedidos && pedidos->Active() && !pedidos->IsEmpty();
}

// A new order not yet stored (Insert) counts as being edited, just like a changed one.
bool EmEdicao(const bde::Table* pedidos) {
    return pedidos &&
           (pedidos->State() == bde::DataSetState::Edit || pedidos->State() == bde::DataSetState::Insert);
}

// Calling it again is harmless, so a step can ask for edit mode just before it writes. After a
// failure the message has been shown but the table is still not in edit; a caller that needs to
// know must test EmEdicao.
void EditaPedido(bde::Table* pedidos) {
    if (!HaPedido(pedidos) || EmEdicao(pedidos)) return;
    try {
        pedidos->Edit();
    } catch (const bde::EDatabaseError& e) {
        MostraErroPedido(e);
    }
}

void FormatosDosPedidos(bde::Table& pedidos, bool servico) {
    const std::pair<const char*, const char*> formatos[] = {{"VLR_TOTAL", "##,###,##0.00"},
                                                            {"VL_DESC", "###,###,##0.00"},
                                                            {"VL_ACRE", "###,###,##0.00"},
                                                            {"VLR_SERV", "##,###,##0.00"}};
    // Without `servico` the field VLR_SERV is not even looked up, so a screen that has no use for
    // it does not depend on it.
    for (const auto& [campo, formato] : formatos)
        if (servico || QLatin1String(campo) != QLatin1String("VLR_SERV"))
            pedidos.FieldByName(QLatin1String(campo)).DisplayFormat = QLatin1String(formato);
    // In this mask a 9 is an optional digit and a 0 a required one, so the year needs all four
    // digits. The "1" keeps the slashes in the text and "_" marks the places still blank.
    pedidos.FieldByName(QStringLiteral("DATA")).EditMask = QStringLiteral("!99/99/0000;1;_");
}

// The order of the steps matters: the typed line goes first, while its order is still current,
// then the order is stored, and the shared tables are released last, when nothing here uses them
// any more. `pedidos` may be null, since EmEdicao is then false and Post is not reached; `fonte`
// may not.
void FechaTelaPedido(bde::Table* pedidos, bde::DataSource* fonte, const std::function<void()>& descarta,
                     const std::function<void()>& restaura) {
    descarta();
    try {
        if (EmEdicao(pedidos)) pedidos->Post();
    } catch (const bde::EDatabaseError& e) {
        MostraErroPedido(e);
        // A refused Post leaves the row in edit; without this Cancel the shared table would stay
        // in that state for the next screen that uses it.
        pedidos->Cancel();
    }
    // Unbound before `restaura` runs, so that what it does to the shared table no longer moves
    // this screen's lines and installments, which follow `fonte`.
    fonte->SetDataSet(nullptr);
    if (restaura) restaura();
    FechaTabelasDosPedidos();
}

// All five objects belong to `dono`, which deletes them. They are only set up here: the screen
// must still bind `fonte` to the order list and open the two tables.
void LigaDetalhesDoPedido(QObject* dono, const DetalhesDoPedido& detalhes,
                          const std::function<void()>& descarta, bde::DataSource*& fonte, bde::Table*& itens,
                          bde::DataSource*& fonteItens, bde::Table*& parcelas,
                          bde::DataSource*& fonteParcelas) {
    fonte = new bde::DataSource(dono);
    fonte->setObjectName(QStringLiteral("wwsrc_pedd"));
    itens = new bde::Table(dono);
    itens->setObjectName(QStringLiteral("tbl_item"));
    itens->SetDatabaseName(QStringLiteral("KALMIRO"));
    itens->SetTableName(QStringLiteral("PEDDITEM.DB"));
    // An order by fields wins over an index name; `indiceItens` is used only when `ordemItens` is
    // empty.
    if (!detalhes.ordemItens.isEmpty())
        itens->SetIndexFieldNames(detalhes.ordemItens);
    else
        itens->SetIndexName(detalhes.indiceItens);
    // Linked after the master-detail link, the drop runs after the lines were read again.
    auto liga = [&] { QObject::connect(fonte, &bde::DataSource::dataSetScrolled, dono, descarta); };
    // Qt runs the slots of a signal in the order they were connected, so the place of this call
    // decides whether the drop comes before or after the detail's own reaction. Exactly one of the
    // two calls is made, and the connection keeps its own copy of `descarta`.
    if (detalhes.descartaAntes) liga();
    itens->SetMasterSource(fonte);
    // The master fields pair with the leading fields of the index in use, so `chave` and the index
    // chosen above must agree: "CODIGO;CARGA" needs an index that begins with those two.
    itens->SetMasterFields(detalhes.chave);
    if (!detalhes.descartaAntes) liga();
    fonteItens = new bde::DataSource(itens, dono);
    fonteItens->setObjectName(QStringLiteral("wwsrc_item"));
    parcelas = new bde::Table(dono);
    parcelas->setObjectName(QStringLiteral("tbl_parcelas"));
    parcelas->SetDatabaseName(QStringLiteral("KALMIRO"));
    parcelas->SetTableName(QStringLiteral("Parcelas.db"));
    parcelas->SetIndexName(detalhes.indiceParcelas);
    parcelas->SetMasterSource(fonte);
    parcelas->SetMasterFields(detalhes.chave);
    fonteParcelas = new bde::DataSource(parcelas, dono);
    fonteParcelas->setObjectName(QStringLiteral("wwsrc_parcelas"));
}

// `tela` must not have a layout yet, because the one made here becomes its layout. `sair` and
// `timer` are given back through the reference parameters, and the row returned lets the screen
// add its own buttons beside "&Sair".
QHBoxLayout* MontaTelaPedido(vcl::TForm& tela, vcl::TPageControl* paginas, QLayout* topo, QPushButton*& sair,
                             QTimer*& timer, const std::function<void()>& renova,
                             std::initializer_list<vcl::TwwDBGrid*> grades) {
    sair =
        BotaoPedido(&tela, "Bbtn_sair", QStringLiteral("&Sair"), QStringLiteral("Retorna a Tela Anterior"));
    QObject::connect(sair, &QPushButton::clicked, &tela, [&tela] { tela.Close(); });
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(sair);
    auto* tudo = new QVBoxLayout(&tela);
    tudo->setContentsMargins(6, 4, 6, 4);
    tudo->setSpacing(3);
    if (topo) tudo->addLayout(topo);
    tudo->addWidget(paginas, 1);
    tudo->addLayout(baixo);

    // The timer is only prepared, not started: `renova` does not run until the screen starts it.
    timer = new QTimer(&tela);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(15000);
    QObject::connect(timer, &QTimer::timeout, &tela, renova);
    paginas->SetActivePage(0);
    for (vcl::TwwDBGrid* g : grades) {
        // Ignored drops the grid's own width hint, the sum of its columns, from the layout's
        // reckoning; the minimum of 320 pixels keeps it usable when space is short.
        g->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        g->setMinimumWidth(320);
    }
    return baixo;
}

void PaginaEscolhida(int pagina, const std::function<void()>& descarta, QWidget* incluir,
                     const std::function<void()>& abre, QWidget* gerarParcelas,
                     const std::function<void()>& outra) {
    // Page 0 is the list, 1 the order, 2 the installments. Page 1 does not call `descarta`,
    // leaving a typed line to `abre`. Page 3 runs `outra` when it was given and otherwise ends,
    // like page 2, with the focus on `gerarParcelas`.
    switch (pagina) {
    case 0:
        descarta();
        incluir->setFocus();
        break;
    case 1:
        abre();
        break;
    default:
        descarta();
        if (pagina > 2 && outra)
            outra();
        else
            gerarParcelas->setFocus();
        break;
    }
}

void PaginaParcelas(QWidget* pagina, bde::DataSource* fonte, vcl::TwwDBGrid*& grade, QPushButton*& gerar,
                    QPushButton*& gravar, const std::function<void()>& gera,
                    const std::function<void()>& grava, const std::function<QWidget*()>& meio) {
    grade = new vcl::TwwDBGrid(pagina);
    grade->setObjectName(QStringLiteral("wwDBGrid_parcelas"));
    grade->SetColumns({
        {QStringLiteral("Documento"), QStringLiteral("Documento"), 13},
        {QStringLiteral("Data"), QStringLiteral("Data do Pagamento"), 20},
        {QStringLiteral("Valor"), QStringLiteral("Valor da Parcela"), 19, QStringLiteral("###,###,##0.00")},
    });
    grade->SetDataSource(fonte);
    // The key arrives by reference, so replacing it here changes the character the grid goes on to
    // handle.
    grade->OnKeyPress = [](QChar& key) {
        if (key == QLatin1Char('.')) key = QLatin1Char(',');
    };
    // Called after the grid is made and before the buttons: Qt's default tab order follows
    // creation, so the focus moves down the page as the user sees it.
    QWidget* abaixo = meio ? meio() : nullptr;
    gerar = BotaoPedido(pagina, "BtnGeraParcelas", QStringLiteral("Gerar &Parcelas"));
    gravar = BotaoPedido(pagina, "BtnGravaParcelas", QStringLiteral("&Grava Parcelas"));
    vcl::TwwDBGrid* g = grade;
    // The lambda holds copies of `gera` and of the grid pointer, since the parameters are
    // references that may be gone by the time the button is clicked.
    QObject::connect(gerar, &QPushButton::clicked, pagina, [gera, g] {
        gera();
        g->setFocus();
    });
    QObject::connect(gravar, &QPushButton::clicked, pagina, grava);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(gerar);
    botoes->addWidget(gravar);
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(grade, 1);
    if (abaixo) v->addWidget(abaixo);
    v->addLayout(botoes);
}

namespace {

// Only a table in Browse is refreshed. One in Edit or Insert is skipped, because a refresh could
// post or lose what the user is typing; null and closed tables are skipped too.
void renovaSeLivre(bde::Table* t) {
    if (t && t->Active() && t->State() == bde::DataSetState::Browse) t->Refresh();
}

} // namespace

// Needs the main form to exist, as it is used without a test. One try covers all the tables, so
// the first failure leaves the rest of the list for the next tick.
void RenovaTelaPedido(bool naLista, bde::Table* pedidos, bde::Table* itens, bool comItensPadronizados) {
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        // The orders come before their lines, so the lines are read again for the order the list
        // then stands on. Off the list page both are left alone, and only the registers are
        // refreshed.
        if (naLista) {
            renovaSeLivre(pedidos);
            renovaSeLivre(itens);
        }
        for (bde::Table* t : {f.tbl_prdtrib, f.wwtbl_clientes, f.wwTbl_vendedor, f.wwtbl_produto,
                              f.wwtbl_Fpagto, f.wwtbl_tblpreco, f.wwtbl_padronizados,
                              comItensPadronizados ? f.wwtbl_padritem : nullptr, f.wwtbl_precotbl})
            renovaSeLivre(t);
    } catch (const bde::EDatabaseError&) {
        // The next tick tries again; a message every 15 seconds would stop the user.
    }
}

bool TeclaDoProdutoNasLinhas(int& key, vcl::TwwDBLookupCombo* produto, bde::Table& itens,
                             const std::function<void()>& descarta, const std::function<void()>& exclui) {
    // Setting `key` to 0 marks it as used up, so the control does not act on it as well.
    switch (key) {
    case Qt::Key_F2:
        key = 0;
        produto->DropDown();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // With the list open the arrows belong to it: `key` keeps its value so that the list can
        // move, and true tells the screen to do nothing more.
        if (produto->DroppedDown()) return true;
        descarta();
        // The direction is read from `key`, so it must be cleared only after the move.
        key == Qt::Key_Up ? itens.Prior() : itens.Next();
        key = 0;
        return true;
    case Qt::Key_Delete:
        key = 0;
        exclui();
        return true;
    default:
        return false;
    }
}

QString LeClienteDoPedido(bde::Table& pedido, QWidget* campo, QLabel* rotulo,
                          const std::function<void()>& edita,
                          const std::function<void(bde::Table& clientes)>& copia) {
    const QString codigo = pedido.FieldByName(QStringLiteral("CLIENTE")).AsString().trimmed();
    if (codigo.isEmpty()) return {};
    // The walk-in customer has no register row to check or copy from, so the order is not put in
    // edit, and the empty result makes the caller skip the debt check.
    if (codigo == QLatin1String("999999")) {
        rotulo->setText(pedido.FieldByName(QStringLiteral("NOM_CLI")).AsString());
        rotulo->show();
        return {};
    }
    bde::Table* clientes = core::T_Inicial->wwtbl_clientes;
    try {
        // A search left in the customer lookup must not hide the customer.
        if (!clientes->Active()) clientes->Open();
        clientes->CancelRange();
        if (!core::ValidaCadastro(*clientes, pedido, 6, QStringLiteral("CODIGO"), QStringLiteral("CLIENTE"),
                                  codigo, QStringLiteral("CLIENTE"))) {
            campo->setFocus();
            return {};
        }
        // The order must be in edit before `copia` writes into it. Both `copia` and the label read
        // the row the check has just found, so `clientes` must not be moved in between.
        edita();
        copia(*clientes);
        rotulo->setText(clientes->FieldByName(QStringLiteral("NOME")).AsString());
        rotulo->show();
    } catch (const bde::EDatabaseError& e) {
        MostraErroPedido(e);
        return {};
    }
    return codigo;
}

// The focus returns to the lookup only when the seller is refused; after a database failure the
// message is shown, false is returned and the focus stays where it was.
bool LeVendedorDoPedido(bde::Table& pedido, vcl::TwwDBLookupCombo* lookup, QLabel* rotulo) {
    try {
        QString nome;
        if (ConfereVendedor(pedido, lookup->text().trimmed(), &nome)) {
            rotulo->setText(nome);
            rotulo->show();
            return true;
        }
        lookup->setFocus();
    } catch (const bde::EDatabaseError& e) {
        MostraErroPedido(e);
    }
    return false;
}

bool LeFormaDoPedido(bde::Table& pedido, vcl::TwwDBLookupCombo* lookup, QLabel* rotulo, bool limpa,
                     const std::function<void()>& conferida) {
    bde::Table* formas = core::T_Inicial->wwtbl_Fpagto;
    try {
        const QString codigo = lookup->text().trimmed();
        if (!core::ValidaCadastro(*formas, pedido, 6, QStringLiteral("CODIGO"),
                                  QStringLiteral("FORMA DE PAGAMENTO"), codigo, QStringLiteral("FORM_PAGTO"),
                                  true)) {
            lookup->setFocus();
            return false;
        }
        // Runs only after the form was accepted and before the label changes; a database error
        // raised inside it is shown below and makes the whole step fail.
        if (conferida) conferida();
        // An accepted empty code writes no name, so without `limpa` the label keeps the name of
        // the form chosen before.
        if (limpa) rotulo->clear();
        if (!codigo.isEmpty()) {
            rotulo->setText(formas->FieldByName(QStringLiteral("NOME")).AsString());
            rotulo->show();
        }
    } catch (const bde::EDatabaseError& e) {
        MostraErroPedido(e);
        return false;
    }
    return true;
}

bool GravaLinhaDoPedido(bde::Table& itens, bool& recusada) {
    try {
        itens.Post();
        core::T_Inicial->TblCommit(&itens);
    } catch (const bde::EDatabaseError& e) {
        // The flag tells the two failures apart. A refused line is cancelled, and the flag is
        // reset so that it cannot be blamed for the next failure. Any other failure leaves the
        // line in edit, with what was typed, for the user to correct.
        if (recusada) {
            recusada = false;
            vcl::MessageDlg(e.message(), vcl::mtWarning, vcl::mbOK);
            itens.Cancel();
        } else {
            MostraErroPedido(e);
        }
        return false;
    }
    return true;
}

void ExcluiPedidoDaTela(bde::Table& itens, bde::Table& parcelas, const std::function<void()>& descarta,
                        const std::function<void()>& exclui, const std::function<void()>& depois) {
    try {
        // Dropped first, so that no half-typed line is still pending on an order about to be
        // deleted. `depois` runs only when the deletion and both refreshes went through without a
        // database error.
        descarta();
        itens.DisableControls();
        exclui();
        itens.EnableControls();
        itens.Refresh();
        parcelas.Refresh();
        if (depois) depois();
    } catch (const bde::EDatabaseError& e) {
        itens.EnableControls();
        MostraErroPedido(e);
    }
}

bool ConfereParcelasDaTela(bde::Table& pedido, bde::Table& parcelas, QWidget* grade, const QVariant& carga,
                           const std::function<void()>& naoConferem) {
    try {
        // The blank row has to go before CheckBrowseMode, which settles a row still being edited
        // and posts what was typed, so that the sum below counts it too.
        if (parcelas.State() == bde::DataSetState::Insert && !parcelas.Modified()) parcelas.Cancel();
        parcelas.CheckBrowseMode();
        if (ParcelasConferem(pedido.FieldByName(QStringLiteral("CODIGO")).AsString(),
                             pedido.FieldByName(QStringLiteral("VLR_TOTAL")).AsFloat(),
                             IndiceDaForma(pedido.FieldByName(QStringLiteral("FORM_PAGTO")).AsString()),
                             carga))
            return true;
        vcl::MessageDlg(QStringLiteral("Total das Parcelas não confere com Total do Pedido..."),
                        vcl::mtWarning, vcl::mbOK);
        if (naoConferem) naoConferem();
        grade->setFocus();
    } catch (const bde::EDatabaseError& e) {
        MostraErroPedido(e);
    }
    return false;
}

// The row ends without a stretch, so the screen can append its own widgets; it must also add the
// row to a layout.
QHBoxLayout* FilaDescontoAcrescimo(QWidget* pai, QWidget* descPerc, QWidget* descVlr, QWidget* acrePerc,
                                   QWidget* acreVlr, int espaco) {
    auto* fila = new QHBoxLayout;
    fila->setSpacing(4);
    fila->addWidget(new QLabel(QStringLiteral("Desconto:"), pai));
    fila->addWidget(descPerc);
    fila->addWidget(new QLabel(QStringLiteral("%"), pai));
    fila->addWidget(descVlr);
    fila->addSpacing(espaco);
    fila->addWidget(new QLabel(QStringLiteral("Acréscimo:"), pai));
    fila->addWidget(acrePerc);
    fila->addWidget(new QLabel(QStringLiteral("%"), pai));
    fila->addWidget(acreVlr);
    fila->addSpacing(espaco);
    return fila;
}

void ClienteDoPedido(QWidget* pai, bde::DataSource* fonte, vcl::TDBEdit*& cliente, QPushButton*& f2,
                     QLabel*& nome) {
    cliente = CampoPedido(pai, "cliente", fonte, "CLIENTE", 7);
    f2 = BotaoPedido(pai, "BtnF2", QStringLiteral("F2"));
    // Without focus of its own, the button can be clicked while the focus stays in the customer
    // edit.
    f2->setFocusPolicy(Qt::NoFocus);
    f2->setFixedWidth(34);
    nome = new QLabel(pai);
    nome->setObjectName(QStringLiteral("lbl_cliente"));
}

// Two fields are at work: CODIGO is the column taken from the chosen row, `dado` the order's field
// that receives it. The table to choose from is not set here, so the screen must give it.
vcl::TwwDBLookupCombo* CodigoENome(QWidget* pai, bde::DataSource* fonte, const char* nome, const char* dado,
                                   const char* nomeRotulo, QLabel*& rotulo) {
    auto* c = LookupPedido(pai, nome, 9);
    c->SetDataSource(fonte);
    c->SetDataField(QLatin1String(dado));
    c->SetLookupField(QStringLiteral("CODIGO"));
    c->SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 7},
                   {QStringLiteral("NOME"), QStringLiteral("Nome"), 30}});
    rotulo = new QLabel(pai);
    rotulo->setObjectName(QLatin1String(nomeRotulo));
    return c;
}

// Labels sit in columns 0 and 2, controls in 1 and 3. The cells (2, 0) and (2, 1) stay empty for
// the screen. All controls in `c` must exist already, since they are placed here, not created.
QGridLayout* CabecalhoDoPedido(QWidget* pai, QLabel* rotulo, QLayout* primeira,
                               const ControlesDoCabecalho& c) {
    auto* cab = new QGridLayout;
    cab->setHorizontalSpacing(6);
    cab->setVerticalSpacing(3);
    cab->addWidget(rotulo, 0, 0);
    cab->addLayout(primeira, 0, 1);
    cab->addWidget(RotuloPedido(QStringLiteral("Cliente"), pai, c.cliente), 1, 0);
    cab->addLayout(FilaPedido({c.cliente, c.f2, c.nomeCliente}), 1, 1);
    cab->addWidget(RotuloPedido(QStringLiteral("Vendedor"), pai, c.vendedor), 0, 2);
    cab->addLayout(FilaPedido({c.vendedor, c.nomeVendedor}), 0, 3);
    cab->addWidget(RotuloPedido(QStringLiteral("Forma Pagto"), pai, c.forma), 1, 2);
    cab->addLayout(FilaPedido({c.forma, c.nomeForma}), 1, 3);
    cab->addWidget(RotuloPedido(QStringLiteral("Padronizados"), pai, c.padronizados), 2, 2);
    cab->addLayout(FilaPedido({c.padronizados, c.conjunto, c.importa}), 2, 3);
    cab->setColumnStretch(1, 1);
    cab->setColumnStretch(3, 1);
    return cab;
}

void PadronizadosDoPedido(QWidget* pai, vcl::TSpinEdit*& quantidade, vcl::TwwDBLookupCombo*& conjunto,
                          QPushButton*& importa) {
    quantidade = new vcl::TSpinEdit(pai);
    quantidade->setObjectName(QStringLiteral("SpinPadronizados"));
    quantidade->SetMinValue(1);
    quantidade->SetMaxValue(99);
    quantidade->SetValue(1);
    // Unlike the seller and payment form lookups, this one has no data source: choosing a set
    // writes nothing into the order by itself.
    conjunto = LookupPedido(pai, "wwDBLCD_padronizados", 9);
    conjunto->SetLookupField(QStringLiteral("CODIGO"));
    conjunto->SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 7},
                          {QStringLiteral("NOME"), QStringLiteral("Nome"), 20}});
    importa = BotaoPedido(pai, "BtnImportaProdutos", QStringLiteral("Importa Produtos"));
}

double ValorDigitado(QString texto) {
    // Points go before the conversion: "1.234,56" becomes "1234,56" and gives 1234.56. A point is
    // never a decimal mark here, so "12.5" is read as 125. The text is a copy, and the caller's
    // stays as typed.
    texto = texto.remove(QLatin1Char('.')).trimmed();
    if (texto.isEmpty()) return 0.0;
    bool ok = false;
    const double v = rtl::StrToFloat(texto, &ok);
    return ok ? v : 0.0;
}

QString UfDoPedido(bde::Table& pedido) {
    const QVariant uf =
        LeCadastro(QStringLiteral("ACADCLIE.DB"), QStringLiteral("CODIGO"),
                   {pedido.FieldByName(QStringLiteral("CLIENTE")).AsString()}, QStringLiteral("UF"));
    // Only a null falls back to the order's own UF; a register row whose UF is an empty text gives
    // that empty text.
    return uf.isNull() ? pedido.FieldByName(QStringLiteral("UF")).AsString() : uf.toString();
}

void MostraErroPedido(const std::exception& e) {
    // The type is found at run time, so the exception must arrive by reference, not as a copy of
    // its base. The first two types carry a QString; for others the bytes of what() are read in
    // the system's local encoding.
    if (const auto* b = dynamic_cast<const bde::EDatabaseError*>(&e))
        vcl::MessageDlg(b->message(), vcl::mtError, vcl::mbOK);
    else if (const auto* c = dynamic_cast<const core::Exception*>(&e))
        vcl::MessageDlg(c->message(), vcl::mtError, vcl::mbOK);
    else
        vcl::MessageDlg(QString::fromLocal8Bit(e.what()), vcl::mtError, vcl::mbOK);
}

void AvisaDebitoDoCliente(const QString& cliente) {
    // The switch counts as off when the settings table is null, closed or empty, so the debt is
    // not even computed then.
    bde::Table* ajustes = core::T_Inicial->T_AjusteSist;
    if (!ajustes || !ajustes->Active() || ajustes->IsEmpty() ||
        !ajustes->FieldByName(QStringLiteral("DebitoCli")).AsBoolean())
        return;
    const double debito = DebitoVencido(cliente, 0, win::Clock::today());
    if (debito > 0)
        vcl::MessageDlg(QStringLiteral("O Cliente está com o Débito Negativo de R$ ") +
                            rtl::FormatFloat(QStringLiteral("###,###,##0.00"), debito),
                        vcl::mtWarning, vcl::mbOK);
}

namespace {

// One list serves both opening and release, which keeps the use counts balanced: a table added
// here is counted and released alike. It is separate from the tables RenovaTelaPedido refreshes,
// some of which are not counted here.
std::array<bde::Table*, 7> tabelasContadas() {
    core::TT_Inicial& f = *core::T_Inicial;
    return {f.wwtbl_pedidos, f.wwtbl_clientes,     f.wwTbl_vendedor, f.wwtbl_Fpagto,
            f.wwtbl_produto, f.wwtbl_padronizados, f.wwtbl_tblpreco};
}

} // namespace

void AbreTabelasDosPedidos() {
    for (bde::Table* t : tabelasContadas())
        core::AbreUso(t);
}

// FechaTelaPedido already calls this as its last step, so a screen that closes through it must not
// call it again, or the tables would be released twice for one opening.
void FechaTabelasDosPedidos() {
    for (bde::Table* t : tabelasContadas())
        core::FechaUso(t);
}

void EstadoDoPedido::aviso(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK);
}

bool EstadoDoPedido::precoDeTabela() {
    bde::Table* par = core::T_Inicial->wwtbl_parametros;
    // Without a readable parameters row the answer is false. The comparison is exact, so "tabela"
    // in small letters does not count.
    return par && par->Active() && !par->IsEmpty() &&
           par->FieldByName(QStringLiteral("LOCL_PRECO")).AsString() == QLatin1String("Tabela");
}

} // namespace orders
