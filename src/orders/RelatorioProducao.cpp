/*
 * Prints sales and production text reports from two dialog forms: one lists the orders of a praça,
 * the other covers a range of loads, either as a product map or as a production list. The praça
 * report goes straight from its query to the printer, while the load reports first copy their rows
 * into the AuxProdPedi work table and read them back in product order, one printed line per group.
 * The print helpers have a fixed order: iniciaProducao must return true before linhaProducao is
 * used, and terminaProducao ends the job. Quantities are summed as whole ten-thousandths in qint64
 * and divided back only for printing. The click handlers catch database errors, end a print job
 * that had started and show the message.
 */
#include "RelatorioProducao.h"

#include "PedidoRotinas.h"
#include "Producao.h"
#include "core/Auto0000.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Schema.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "printers/printfast.h"
#include "reports/SelecaoRelatorio.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace orders {

namespace {

// The queries compare against this value with <>, so it is the flag that keeps a row out of the
// reports, not the one that selects it.
const QString kPendente = QStringLiteral("S");

// Prints one report line from (column, text) pairs. The last argument of Imprime is true only for
// the final pair, so the pieces of one line must all come in a single call.
void linhaProducao(printers::TPrintFast& pf, std::initializer_list<std::pair<int, QString>> partes) {
    const int n = int(partes.size());
    int i = 0;
    for (const auto& [coluna, texto] : partes)
        pf.Imprime(QString(), texto, coluna, ++i == n);
}

// Reads a numeric setting from the shared adjustments table, opening it on first need and leaving
// it open. An empty table, a zero or a negative value gives the default, so a blank setting cannot
// produce a page of no width or no lines.
int ajusteProducao(const char* campo, int padrao) {
    bde::Table* a = core::T_Inicial->T_AjusteSist;
    if (!a->Active()) a->Open();
    const int v = a->IsEmpty() ? 0 : int(a->FieldByName(QLatin1String(campo)).AsInteger());
    return v > 0 ? v : padrao;
}

// Page size from the system adjustments; once started, 132 columns in condensed print.
bool iniciaProducao(printers::TPrintFast& pf, const QString& titulo2, const QString& colunas) {
    // The parameters table is shared too, so it is opened only if nobody has done so yet, and it
    // stays open afterwards.
    bde::Table* par = core::T_Inicial->wwtbl_parametros;
    if (!par->Active()) par->Open();
    // The form keeps one TPrintFast for all its runs, so the header is reset first; otherwise a
    // heading set by an earlier report could remain.
    pf.HeaderData = printers::THeaderData();
    pf.HeaderData.Title1 =
        par->IsEmpty() ? QString() : par->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    pf.HeaderData.Title2 = titulo2;
    pf.HeaderData.ColHeader1 = colunas;
    pf.PageHeader = true;
    pf.PageWidth = ajusteProducao("TLargura", 132);
    pf.QtLines = ajusteProducao("QLinhas", 60);
    pf.Preview = true;
    printers::ConfImpr(pf, *par);
    // On false nothing has been printed, and the callers simply return without calling
    // terminaProducao.
    if (!pf.Inicia()) return false;
    // The configured width applies up to the start of the job; from here on the body uses 132
    // columns, which the column positions in the reports below are laid out for.
    pf.PageWidth = 132;
    pf.ImprimeCodigo(printers::Comprimido);
    return true;
}

// Ejects the last page and closes the job. Call it only after iniciaProducao returned true; the
// error path calls Finaliza directly instead.
void terminaProducao(printers::TPrintFast& pf) {
    pf.ImprimeCodigo(printers::Comprimido);
    pf.SaltaPagina();
    pf.Finaliza();
}

// The items of an order: those of its code and, where an item carries a load, of the order's load.
struct ItensDoPedido {
    bde::Table t;
    QVariant carga;
    ItensDoPedido(const QString& pedido, const QVariant& cargaDoPedido) : carga(cargaDoPedido) {
        t.SetDatabaseName(QStringLiteral("KALMIRO"));
        t.SetTableName(QStringLiteral("PEDDITEM.DB"));
        t.Open();
        // The index must be chosen before the range, because SetRange works on the fields of the
        // current index. Equal bounds leave just the items of this one order.
        t.SetIndexName(QStringLiteral("PEDIDO"));
        t.SetRange({pedido}, {pedido});
    }
    // Tells whether the current item belongs to the order's load. A null load on either side
    // counts as a match: with an order of load 12, an item of load 12 or of no load is accepted
    // and an item of load 15 is refused. The range alone does not check this, so each loop over
    // the items has to call it.
    bool doPedido() {
        const bde::Field& c = t.FieldByName(QStringLiteral("CARGA"));
        return c.IsNull() || carga.isNull() || c.AsFloat() == carga.toDouble();
    }
};

QPushButton* botaoProducao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // In a Qt dialog an auto-default button can react to Enter pressed in another field; here
    // Enter belongs to the key handlers of the edits, which move the focus.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* editProducao(QWidget* pai, const char* nome, int caracteres) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(caracteres);
    // Leaves room for one digit more than the maximum, plus 14 pixels for the frame: with digits 8
    // pixels wide, a 6-character field gets 8 * 7 + 14 = 70.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (caracteres + 1) + 14);
    return e;
}

// Looks up a product's name and, if the caller passes a pointer, its unit. A product that is not
// found gives empty texts rather than an error, because value() on an empty list returns a null
// variant.
QString nomeDoProduto(const QString& codigo, QString* unidade) {
    const QVariant v = LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), {codigo},
                                  QStringLiteral("NOME;UNIDADE;SALDO_ATU"));
    const QVariantList l = v.isNull() ? QVariantList() : v.toList();
    if (unidade) *unidade = l.value(1).toString();
    return l.value(0).toString();
}

} // namespace

// Declares the structure of the work table to the session, so it has to run before the table is
// opened; the TRelProducao constructor sees to that. Qtde is text of up to 10 characters here,
// which is why the reports convert it on the way in and out.
void DeclaraAuxProdPedi() {
    using enum bde::FieldType;
    // Takes a semicolon list both whole and split into its fields: "CodigoProd;Complemento" gives
    // an index on CodigoProd and then Complemento. The load reports later ask for their order with
    // that same text.
    const auto indice = [](const QString& lista) {
        return bde::IndexDef{lista, lista.split(QLatin1Char(';')), bde::Collation::Binary, false};
    };
    bde::Session::instance().declare({QStringLiteral("AuxProdPedi"),
                                      {{QStringLiteral("Codigo"), AutoInc},
                                       {QStringLiteral("Pedido"), Alpha, 10},
                                       {QStringLiteral("CodigoProd"), Alpha, 20},
                                       {QStringLiteral("Complemento"), Alpha, 50},
                                       {QStringLiteral("Qtde"), Alpha, 10},
                                       {QStringLiteral("Carga"), Number},
                                       {QStringLiteral("Valor"), Number},
                                       {QStringLiteral("Emitido"), Alpha, 1}},
                                      {QStringLiteral("Codigo")},
                                      {indice(QStringLiteral("CodigoProd;Complemento"))}});
}

// ---- orders by praça

TPedidosPraca::TPedidosPraca(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TPedidosPraca"));
    SetCaption(QStringLiteral("Relatório de Vendas por Praça"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    PrintFast1 = new printers::TPrintFast(this);
    CargaI = editProducao(this, "CargaI", 6);
    Ordem = new QComboBox(this);
    Ordem->setObjectName(QStringLiteral("Ordem"));
    Ordem->addItems({QStringLiteral("Pedido"), QStringLiteral("Data"), QStringLiteral("Cliente"),
                     QStringLiteral("Cidade")});
    Bbtn_gerar = botaoProducao(this, "Bbtn_gerar", QStringLiteral("&Gerar"));
    Bbtn_sair = botaoProducao(this, "Bbtn_sair", QStringLiteral("&Sair"));
    auto* campos = new QHBoxLayout;
    auto* r1 = new QLabel(QStringLiteral("Praça"), this);
    r1->setBuddy(CargaI);
    auto* r2 = new QLabel(QStringLiteral("Ordem"), this);
    r2->setBuddy(Ordem);
    campos->addWidget(r1);
    campos->addWidget(CargaI);
    campos->addSpacing(12);
    campos->addWidget(r2);
    campos->addWidget(Ordem);
    campos->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Bbtn_gerar);
    botoes->addWidget(Bbtn_sair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(campos);
    v->addLayout(botoes);
    resize(qMax(sizeHint().width(), 360), sizeHint().height());
    setTabOrder(CargaI, Ordem);
    setTabOrder(Ordem, Bbtn_gerar);
    // Pads a typed code with zeros on the left when the field is left, so "12" becomes "000012".
    // An empty field stays empty, so that the click handler can still tell that nothing was
    // entered.
    OnExit(CargaI, [this] {
        const QString t = CargaI->text().trimmed();
        if (!t.isEmpty()) CargaI->setText(t.rightJustified(6, QLatin1Char('0')));
    });
    // Enter goes directly to the generate button, passing over the order list. The key is set to
    // 0, the VCL way of marking it as handled.
    OnKeyDown(CargaI, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        Bbtn_gerar->setFocus();
    });
    connect(Bbtn_gerar, &QPushButton::clicked, this, &TPedidosPraca::Bbtn_gerarClick);
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
}

TPedidosPraca::~TPedidosPraca() = default;

void TPedidosPraca::Bbtn_gerarClick() {
    // The padding is repeated here so that the check and the comparison with the customer's praça
    // use the full six characters, whatever the exit handler has done.
    const QString praca = CargaI->text().trimmed().rightJustified(6, QLatin1Char('0'));
    static const QRegularExpression valida(QStringLiteral("^[0-9A-Za-z]{6}$"));
    // Emptiness is tested on the raw text, since an empty field would be padded to "000000" and
    // pass the pattern.
    if (CargaI->text().trimmed().isEmpty() || !valida.match(praca).hasMatch()) {
        vcl::MessageDlg(QStringLiteral("Informe o Código da Praça."), vcl::mtWarning, vcl::mbOK);
        CargaI->setFocus();
        return;
    }
    CargaI->setText(praca);
    // The order field comes from the list, never from typed text.
    static const char* const campos[] = {"CODIGO", "DATA", "CLIENTE", "CIDADE"};
    // The array must keep the same order as the items added to Ordem: index 2, "Cliente", sorts by
    // CLIENTE. With nothing selected the index is -1, which qBound raises to 0, giving CODIGO. The
    // name is joined into the SQL because a parameter can stand for a value but not for a column.
    const QString ordem = QLatin1String(campos[qBound(0, Ordem->currentIndex(), 3)]);
    printers::TPrintFast& pf = *PrintFast1;
    try {
        bde::Query pedidos;
        pedidos.SetDatabaseName(QStringLiteral("KALMIRO"));
        pedidos.SetSQL(QStringLiteral("SELECT * FROM ACADPEDD WHERE EMITIDO <> :emitido ORDER BY ") + ordem +
                       QStringLiteral(", CODIGO"));
        pedidos.ParamByName(QStringLiteral("emitido")).SetAsString(kPendente);
        pedidos.Open();
        // The query is opened before the print job starts, so a failure in opening it leaves no
        // job behind.
        if (!iniciaProducao(pf, QStringLiteral("RELATÓRIO DE PEDIDOS POR PRAÇA - PRAÇA:") + praca,
                            QStringLiteral("CLIENTE,0;CIDADE,50;PEDIDO,80;QTDE PEÇAS,90;TOTAL PEDIDO,105;"
                                           "DATA PEDIDO,120")))
            return;
        const QString mv = QStringLiteral("###,##0.00");
        qint64 qtdeTotal = 0, valorTotal = 0;
        for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) {
            const QString cli = pedidos.FieldByName(QStringLiteral("CLIENTE")).AsString();
            // The praça is read from the customer's record, not from the order, so the filter
            // cannot be part of the order query and costs one lookup per order.
            const QVariant c = LeCadastro(QStringLiteral("ACADCLIE.DB"), QStringLiteral("CODIGO"), {cli},
                                          QStringLiteral("PRACA;CIDADE"));
            const QVariantList l = c.isNull() ? QVariantList() : c.toList();
            // A customer that is not found gives an empty text here, which never equals the
            // six-character code, so the order is left out.
            if (l.value(0).toString() != praca) continue;
            const QString codigo = pedidos.FieldByName(QStringLiteral("CODIGO")).AsString();
            ItensDoPedido itens(codigo, pedidos.FieldByName(QStringLiteral("CARGA")).Value());
            // Counted in ten-thousandths: 2.5 pieces add 25000. Whole numbers keep small binary
            // errors from building up over many items, so 0.1 and 0.2 add 1000 and 2000 and print
            // as 0.30.
            qint64 qtde = 0;
            for (itens.t.First(); !itens.t.Eof(); itens.t.Next())
                if (itens.doPedido())
                    qtde +=
                        std::llround(itens.t.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() * 10000.0);
            // The value comes from the order itself, so items refused by doPedido lower the
            // printed quantity but not the total.
            const double total = pedidos.FieldByName(QStringLiteral("VLR_TOTAL")).AsFloat();
            const bde::Field& data = pedidos.FieldByName(QStringLiteral("DATA"));
            linhaProducao(pf, {{0, cli + QStringLiteral(" ") +
                                       pedidos.FieldByName(QStringLiteral("NOM_CLI")).AsString().left(42)},
                               {50, l.value(1).toString().left(29)},
                               {80, codigo},
                               {90, pf.FormataNumero(mv, double(qtde) / 10000.0)},
                               {107, pf.FormataNumero(mv, total)},
                               {120, data.IsNull() ? QString() : rtl::DateToStr(data.AsDate())}});
            // The totals grow only for orders that were printed, as skipped ones have already left
            // the loop pass.
            qtdeTotal += qtde;
            valorTotal += std::llround(total * 10000.0);
        }
        linhaProducao(pf, {{0, pf.RepeteCaractere(QLatin1Char('-'), 132)}});
        linhaProducao(pf, {{0, QStringLiteral("TOTAL:")},
                           {90, pf.FormataNumero(mv, double(qtdeTotal) / 10000.0)},
                           {107, pf.FormataNumero(mv, double(valorTotal) / 10000.0)}});
        terminaProducao(pf);
    } catch (const bde::EDatabaseError& e) {
        // An error can also come before the job has started, for instance from opening the query,
        // and then there is nothing to finish.
        if (pf.Iniciado()) pf.Finaliza();
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

// ---- loads: the orders map and the production report

TRelProducao::TRelProducao(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TRelProducao"));
    SetCaption(QStringLiteral("Relatórios de Venda"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    // Must come before either load report runs, since both open AuxProdPedi through esvaziaAux.
    DeclaraAuxProdPedi();
    PrintFast1 = new printers::TPrintFast(this);
    CargaI = editProducao(this, "CargaI", 9);
    CargaF = editProducao(this, "CargaF", 9);
    Tipo = new reports::TRadioGroup(QString(), this);
    Tipo->setObjectName(QStringLiteral("Tipo"));
    Tipo->SetItems({QStringLiteral("Mapa/Espelho de Pedidos"), QStringLiteral("Relatório para Produção")});
    Tipo->SetItemIndex(0);
    Bbtn_gerar = botaoProducao(this, "Bbtn_gerar", QStringLiteral("&Gerar"));
    Bbtn_sair = botaoProducao(this, "Bbtn_sair", QStringLiteral("&Sair"));
    auto* cargas = new QHBoxLayout;
    auto* r = new QLabel(QStringLiteral("Carga:"), this);
    r->setBuddy(CargaI);
    cargas->addWidget(r);
    cargas->addWidget(CargaI);
    cargas->addWidget(new QLabel(QStringLiteral("a"), this));
    cargas->addWidget(CargaF);
    cargas->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Bbtn_gerar);
    botoes->addWidget(Bbtn_sair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(cargas);
    v->addWidget(Tipo);
    v->addLayout(botoes);
    resize(qMax(sizeHint().width(), 380), sizeHint().height());
    setTabOrder(CargaI, CargaF);
    setTabOrder(CargaF, Bbtn_gerar);
    // Chains Enter from the first load to the last and then to the button. The target is copied
    // into the handler because the loop variables are gone by the time a key is pressed.
    for (auto [de, para] : {std::pair<QLineEdit*, QWidget*>{CargaI, CargaF}, {CargaF, Bbtn_gerar}})
        OnKeyDown(de, [alvo = para](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
            key = 0;
            alvo->setFocus();
        });
    connect(Bbtn_gerar, &QPushButton::clicked, this, &TRelProducao::Bbtn_gerarClick);
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
}

TRelProducao::~TRelProducao() = default;

void TRelProducao::FormActivate() {
    CargaI->setFocus();
}

void TRelProducao::Bbtn_gerarClick() {
    qint64 inicio = 0, fim = 0;
    // Each edit is paired with the variable its number goes into. The first one LeCarga refuses
    // gets the focus with its text selected, and nothing is generated. The order of the two
    // numbers is not checked: 20 to 10 asks for loads both >= 20 and <= 10, which matches no rows.
    for (auto [edit, valor] : {std::pair{CargaI, &inicio}, std::pair{CargaF, &fim}})
        if (!LeCarga(edit->text(), valor)) {
            vcl::MessageDlg(QStringLiteral("Informe o Número da Carga (somente algarismos)."), vcl::mtWarning,
                            vcl::mbOK);
            edit->setFocus();
            edit->selectAll();
            return;
        }
    try {
        // Index 1 is the production report; every other value, including no selection, runs the
        // map.
        if (Tipo->ItemIndex() == 1)
            producao(inicio, fim);
        else
            mapa(inicio, fim);
    } catch (const bde::EDatabaseError& e) {
        if (PrintFast1->Iniciado()) PrintFast1->Finaliza();
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    CargaI->setFocus();
}

namespace {

// This workstation's work table, emptied.
void esvaziaAux(bde::Table& aux) {
    aux.SetDatabaseName(kBaseAuxProdPedi);
    aux.SetTableName(QStringLiteral("AuxProdPedi"));
    aux.Open();
    // The table has to be open by now, since the transaction is taken on its database. All
    // deletions then go through in one commit.
    bde::Transaction t(*aux.database());
    // There is no Next because Delete leaves the cursor on the following record; the loop ends
    // once the table is empty.
    for (aux.First(); !aux.IsEmpty();)
        aux.Delete();
    t.commit();
}

QString faixa(qint64 inicio, qint64 fim) {
    return QString::number(inicio) + QStringLiteral(" a ") + QString::number(fim);
}

} // namespace

// Every product line of the pending orders of the loads, with the stock it would leave.
void TRelProducao::mapa(qint64 inicio, qint64 fim) {
    bde::Table aux;
    // The work table outlives a run, so rows left in it would be added to the sums of this report.
    esvaziaAux(aux);
    {
        // This inner block closes the order query and ends the transaction before printing starts.
        bde::Query pedidos;
        pedidos.SetDatabaseName(QStringLiteral("KALMIRO"));
        pedidos.SetSQL(QStringLiteral("SELECT * FROM ACADPEDD WHERE EMITIDO <> :emitido AND CARGA >= :i AND "
                                      "CARGA <= :f ORDER BY CARGA, CODIGO"));
        pedidos.ParamByName(QStringLiteral("emitido")).SetAsString(kPendente);
        // Load numbers are passed as floating point; the fields take at most 9 characters, far
        // within what a double holds exactly.
        pedidos.ParamByName(QStringLiteral("i")).SetAsFloat(double(inicio));
        pedidos.ParamByName(QStringLiteral("f")).SetAsFloat(double(fim));
        pedidos.Open();
        bde::Transaction t(*aux.database());
        for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) {
            ItensDoPedido itens(pedidos.FieldByName(QStringLiteral("CODIGO")).AsString(),
                                pedidos.FieldByName(QStringLiteral("CARGA")).Value());
            for (itens.t.First(); !itens.t.Eof(); itens.t.Next()) {
                if (!itens.doPedido()) continue;
                aux.Append();
                aux.FieldByName(QStringLiteral("Pedido"))
                    .SetAsString(itens.t.FieldByName(QStringLiteral("PEDIDO")).AsString());
                aux.FieldByName(QStringLiteral("CodigoProd"))
                    .SetAsString(itens.t.FieldByName(QStringLiteral("COD_PRODUTO")).AsString());
                // The quantity is stored as text because the work table's Qtde is an Alpha field;
                // QtdeProducao turns it back into a number when the lines are summed.
                aux.FieldByName(QStringLiteral("Qtde"))
                    .SetAsString(
                        rtl::FloatToStr(itens.t.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()));
                // The load is taken from the order, since an accepted item may have none of its
                // own.
                aux.FieldByName(QStringLiteral("Carga"))
                    .SetValue(pedidos.FieldByName(QStringLiteral("CARGA")).Value());
                aux.FieldByName(QStringLiteral("Valor"))
                    .SetAsFloat(itens.t.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat());
                aux.FieldByName(QStringLiteral("Emitido"))
                    .SetAsString(pedidos.FieldByName(QStringLiteral("EMITIDO")).AsString());
                aux.Post();
            }
        }
        t.commit();
    }
    printers::TPrintFast& pf = *PrintFast1;
    // The grouping below only compares neighbouring rows, so it depends on this index bringing
    // equal products together. Without it, one product could be printed on several lines.
    // Complemento is not filled in by this report and plays no part in its groups.
    aux.SetIndexFieldNames(QStringLiteral("CodigoProd;Complemento"));
    if (!iniciaProducao(
            pf, QStringLiteral("MAPA/ESPELHO DE PEDIDOS - CARGA:") + faixa(inicio, fim),
            QStringLiteral("Código              Descrição                                             "
                           "Unid.           Qtde.           Est.          Esp.,0")))
        return;
    const QString mq = QStringLiteral("###,##0.000");
    qint64 geral = 0;
    aux.First();
    while (!aux.Eof()) {
        const QString produto = aux.FieldByName(QStringLiteral("CodigoProd")).AsString();
        qint64 soma = 0;
        // Consumes all rows of one product and stops on the first row of the next, which is why
        // the outer loop has no Next. Eof is tested first so that no field is read past the end.
        for (; !aux.Eof() && aux.FieldByName(QStringLiteral("CodigoProd")).AsString() == produto; aux.Next())
            soma += std::llround(QtdeProducao(aux.FieldByName(QStringLiteral("Qtde")).AsString()) * 10000.0);
        const QVariant p = LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), {produto},
                                      QStringLiteral("NOME;UNIDADE;SALDO_ATU"));
        // A product missing from the register still gets its line, with empty name and unit and a
        // stock of 0, so its last column shows the quantity as a negative number.
        const QVariantList l = p.isNull() ? QVariantList() : p.toList();
        // The stock is rounded to whole units before the subtraction while the quantity keeps its
        // decimals: a stock of 99.6 becomes 100, and 12.5 ordered leaves 87.5.
        const double estoque = double(std::llround(l.value(2).toDouble()));
        const double qtde = double(soma) / 10000.0;
        linhaProducao(pf, {{0, produto},
                           {20, l.value(0).toString()},
                           {75, l.value(1).toString()},
                           {84, pf.FormataNumero(mq, qtde)},
                           {99, pf.FormataNumero(mq, estoque)},
                           {113, pf.FormataNumero(mq, estoque - qtde)}});
        geral += soma;
    }
    linhaProducao(pf, {{0, pf.RepeteCaractere(QLatin1Char('-'), 132)}});
    // With no matching orders the loop above prints nothing, and the report consists of its
    // heading and a total of zero.
    linhaProducao(
        pf, {{0, QStringLiteral("TOTAL DE PEÇAS:")}, {84, pf.FormataNumero(mq, double(geral) / 10000.0)}});
    terminaProducao(pf);
}

// The production lines of the pending orders of the loads, per product and complement.
void TRelProducao::producao(qint64 inicio, qint64 fim) {
    bde::Table aux;
    esvaziaAux(aux);
    {
        // The rows come from ProdPedi, which already holds production lines with a complement, so
        // no order items are read here.
        bde::Query linhas;
        linhas.SetDatabaseName(QStringLiteral("KALMIRO"));
        linhas.SetSQL(QStringLiteral("SELECT * FROM ProdPedi WHERE Emitido <> :emitido AND Carga >= :i AND "
                                     "Carga <= :f ORDER BY Carga, Codigo"));
        linhas.ParamByName(QStringLiteral("emitido")).SetAsString(kPendente);
        linhas.ParamByName(QStringLiteral("i")).SetAsFloat(double(inicio));
        linhas.ParamByName(QStringLiteral("f")).SetAsFloat(double(fim));
        linhas.Open();
        bde::Transaction t(*aux.database());
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            aux.Append();
            // The fields have the same names in both tables and are copied one to one. Codigo is
            // left out because it is an AutoInc field that the work table numbers itself.
            for (const char* campo :
                 {"Pedido", "CodigoProd", "Complemento", "Qtde", "Carga", "Valor", "Emitido"})
                aux.FieldByName(QLatin1String(campo))
                    .SetValue(linhas.FieldByName(QLatin1String(campo)).Value());
            aux.Post();
        }
        t.commit();
    }
    // Rereads the table after the commit, before the emptiness test decides whether there is
    // anything to print.
    aux.Refresh();
    // Unlike the map, this report stops with a warning when there are no rows, before any print
    // job is started.
    if (aux.IsEmpty()) {
        vcl::MessageDlg(QStringLiteral("Não há produtos nesta(s) carga(s) !!!"), vcl::mtWarning, vcl::mbOK);
        return;
    }
    printers::TPrintFast& pf = *PrintFast1;
    aux.SetIndexFieldNames(QStringLiteral("CodigoProd;Complemento"));
    if (!iniciaProducao(
            pf, QStringLiteral("RELATÓRIO PARA PRODUÇÃO - CARGA:") + faixa(inicio, fim),
            QStringLiteral("Código              Descrição                                             "
                           "Complemento                          Quantidade,0")))
        return;
    const QString mq = QStringLiteral("###,##0.000");
    aux.First();
    while (!aux.Eof()) {
        const QString produto = aux.FieldByName(QStringLiteral("CodigoProd")).AsString();
        const QString complemento = aux.FieldByName(QStringLiteral("Complemento")).AsString();
        qint64 soma = 0;
        // A group ends when either the product or the complement changes. Rows of product A with
        // complement X for 10 and 5, followed by A with Y for 3, print as two lines, 15 and 3. The
        // index set above must have the same two fields in this order for that to hold.
        for (; !aux.Eof() && aux.FieldByName(QStringLiteral("CodigoProd")).AsString() == produto &&
               aux.FieldByName(QStringLiteral("Complemento")).AsString() == complemento;
             aux.Next())
            soma += std::llround(QtdeProducao(aux.FieldByName(QStringLiteral("Qtde")).AsString()) * 10000.0);
        // The name is looked up once per printed line rather than per row, so a product with
        // several complements is looked up again for each of them.
        linhaProducao(pf, {{0, produto},
                           {20, nomeDoProduto(produto, nullptr)},
                           {74, complemento},
                           {110, pf.FormataNumero(mq, double(soma) / 10000.0)}});
    }
    terminaProducao(pf);
}

} // namespace orders
