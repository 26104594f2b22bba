// The closing page of the counter sale (discount, surcharge, amount paid, seller, payment form and its
// installments), the closing of the coupon and the sale's postings.
#include "BemaVend.h"

#include "ArquivosDia.h"
#include "BemaVendRotinas.h"
#include "BuscarClientes.h"
#include "DialogosVenda.h"
#include "GeraParc.h"
#include "LancaCheques.h"
#include "core/Auto0000.h"
#include "core/Validac.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"
#include "platform/win/Paths.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

#include <cmath>
#include <utility>

namespace counter {

namespace fechamento {


QString campo(const bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome)).AsString();
}
double valor(const bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome)).AsFloat();
}
// An amount of the sale as the printer keeps it: cents, half a cent up (away from zero).
double centavos(double v) {
    return rtl::Currency::fromDouble(v).roundToCents().toDouble();
}
void poe(bde::Table& t, const char* nome, const QVariant& v) {
    t.FieldByName(QLatin1String(nome)).SetValue(v);
}
void editando(bde::Table& t) {
    if (t.State() == bde::DataSetState::Browse) t.Edit();
}
void posta(bde::Table& t) {
    if (t.State() == bde::DataSetState::Edit || t.State() == bde::DataSetState::Insert) t.Post();
}

// Amounts that must add up are counted in ten-thousandths.
qint64 dezMil(double v) {
    return qint64(std::nearbyint(v * 10000.0));
}

// Two decimals, half a cent away from zero, as the installment texts are written.
double duasCasas(double v) {
    return rtl::StrToFloat(rtl::FormatFloat(QStringLiteral("########0.00"), v));
}

// Runs a handler when the label is clicked.
class Clique : public QObject {
public:
    Clique(QWidget* alvo, std::function<void()> acao) : QObject(alvo), m_acao(std::move(acao)) {
        alvo->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) m_acao();
        return false;
    }

private:
    std::function<void()> m_acao;
};

const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

} // namespace fechamento

using namespace fechamento;

// ---------------------------------------------------------------- set-up

void TVenda_balcao::iniciaFechamento() {
    core::TT_Inicial* f = core::T_Inicial;
    if (f) {
        wwDBLCD_vendedor->SetLookupTable(f->wwTbl_vendedor);
        wwDBLCD_vendedor->SetLookupField(QStringLiteral("CODIGO"));
        wwDBLCD_vendedor->SetSelected(
            {QStringLiteral("CODIGO\t6\tCódigo"), QStringLiteral("NOME\t30\tNome")});
        wwDBLCD_formapagto->SetLookupTable(f->wwtbl_Fpagto);
        wwDBLCD_formapagto->SetLookupField(QStringLiteral("CODIGO"));
        wwDBLCD_formapagto->SetSelected({QStringLiteral("CODIGO\t6"), QStringLiteral("NOME\t30")});
        TipoPagamento->SetLookupTable(f->TPagto);
        TipoPagamento->SetLookupField(QStringLiteral("Tipo"));
        TipoPagamento->SetSelected({QStringLiteral("Tipo\t30\tTipo de Pagamento")});
        DBText_vend->SetDataSource(new bde::DataSource(f->wwTbl_vendedor, this));
        DBText_vend->SetDataField(QStringLiteral("NOME"));
        DBText_fpagto->SetDataSource(new bde::DataSource(f->wwtbl_Fpagto, this));
        DBText_fpagto->SetDataField(QStringLiteral("NOME"));
    }
    DBText_vend->hide();
    DBText_fpagto->hide();

    wwDBGrid2->SetDataSource(wwsrc_ctasreceber);
    wwDBGrid2->OnEnter = [this] { wwDBGrid2Enter(); };
    wwDBGrid2->OnExit = [this] { wwDBGrid2Exit(); };
    wwDBGrid2->OnKeyPress = [this](QChar& k) { wwDBGrid2KeyPress(k); };
    wwDBGrid2->OnKeyDown = [this](int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_Tab) {
            k = 0;
            focaSeVisivel(aposParcelas());
        }
    };
    PopupMenu1->addAction(QStringLiteral("Atualizar Parcelas"), this, [this] { AtualizarParcelas1Click(); });
    wwDBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(wwDBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(wwDBGrid2->viewport()->mapToGlobal(p)); });
    wwtbl_ctasreceber->AfterInsert = [this](bde::Table&) { wwtbl_ctasreceberAfterInsert(); };

    auto entra = [this](QWidget* w, std::function<void()> fn) { OnEnter(w, std::move(fn)); };
    auto sai = [this](QWidget* w, std::function<void()> fn) { OnExit(w, std::move(fn)); };
    entra(DBEdit_DescPerc, [this] { DBEdit_DescPercEnter(); });
    sai(DBEdit_DescPerc, [this] { DBEdit_DescPercExit(); });
    entra(DBEdit_DescVlr, [this] { DBEdit_DescVlrEnter(); });
    sai(DBEdit_DescVlr, [this] { DBEdit_DescVlrExit(); });
    entra(DBEdit_AcrPerc, [this] { DBEdit_AcrPercEnter(); });
    sai(DBEdit_AcrPerc, [this] { DBEdit_AcrPercExit(); });
    entra(DBEdit_AcrVlr, [this] { DBEdit_AcrVlrEnter(); });
    sai(DBEdit_AcrVlr, [this] { DBEdit_AcrVlrExit(); });
    entra(DBEdit_vlrPago, [this] { DBEdit_vlrPagoEnter(); });
    sai(DBEdit_vlrPago, [this] { DBEdit_vlrPagoExit(); });
    entra(wwDBLCD_vendedor, [this] { wwDBLCD_vendedorEnter(); });
    sai(wwDBLCD_vendedor, [this] { wwDBLCD_vendedorExit(); });
    entra(wwDBLCD_formapagto, [this] { wwDBLCD_formapagtoEnter(); });
    sai(wwDBLCD_formapagto, [this] { wwDBLCD_formapagtoExit(); });
    entra(TipoPagamento, [this] { TipoPagamentoEnter(); });
    sai(TipoPagamento, [this] { TipoPagamentoExit(); });
    entra(ValorParcela, [this] { ValorParcelaEnter(); });
    sai(ValorParcela, [this] { ValorParcelaExit(); });
    sai(Veiculo, [this] { VeiculoExit(); });
    entra(Cliente1, [this] { Cliente1Enter(); });

    for (QWidget* w :
         std::initializer_list<QWidget*>{DBEdit_DescPerc, DBEdit_DescVlr, DBEdit_AcrPerc, DBEdit_AcrVlr,
                                         DBEdit_vlrPago, Cliente1, wwDBLCD_vendedor, wwDBLCD_formapagto})
        OnKeyPress(w, [this, w](QChar& k) { DBEdit_DescPercKeyPress(w, k); });
    OnKeyDown(wwDBLCD_vendedor, [this](int& k, Qt::KeyboardModifiers) { wwDBLCD_vendedorKeyDown(k); });
    OnKeyDown(wwDBLCD_formapagto, [this](int& k, Qt::KeyboardModifiers) { wwDBLCD_formapagtoKeyDown(k); });
    wwDBLCD_vendedor->OnCloseUp = [this](bool) { wwDBLCD_vendedorCloseUp(); };
    wwDBLCD_formapagto->OnCloseUp = [this](bool) { wwDBLCD_formapagtoCloseUp(); };
    OnKeyPress(TipoPagamento, [this](QChar& k) { TipoPagamentoKeyPress(k); });
    connect(TipoPagamento, &QLineEdit::textChanged, this, [this] {
        if (TipoPagamento->hasFocus()) TipoPagamentoChange();
    });
    TipoPagamento->OnCloseUp = [this](bool escolhido) {
        if (escolhido) TipoPagamentoChange();
    };
    OnKeyPress(Placa, [this](QChar& k) { PlacaKeyPress(k); });
    OnKeyPress(Veiculo, [this](QChar& k) { VeiculoKeyPress(k); });
    SetDecimalComma(ValorParcela, true);

    connect(BBtn_geraparc, &QPushButton::clicked, this, [this] { AlterarParcela(); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton14, &QPushButton::clicked, this, [this] { SpeedButton14Click(); });
    connect(DBText1, &vcl::TDBText::clicked, this, [this] { DBText1Click(); });
    new Clique(Label20, [this] { Label20Click(); });
    new Clique(LabelCliente, [this] { DBText1Click(); });

    // The page's tab order: installments, payment type, adjustments, amount paid, customer, seller,
    // payment form, the "F2" button, the closing; then the hidden vehicle panel.
    const QWidget* ordem[] = {
        wwDBGrid2,     BBtn_geraparc,  TipoPagamento, DBEdit_DescPerc, DBEdit_DescVlr,   DBEdit_AcrPerc,
        DBEdit_AcrVlr, DBEdit_vlrPago, DBEdit_troco,  Cliente1,        wwDBLCD_vendedor, wwDBLCD_formapagto,
        DBEdit6,       BitBtn2,        BBtn_fechar2,  Placa,           Veiculo};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(const_cast<QWidget*>(ordem[i - 1]), const_cast<QWidget*>(ordem[i]));
}

// The form runs the control's Enter when it takes the focus.
void TVenda_balcao::focaSeVisivel(QWidget* w) {
    if (w->isEnabled() && w->isVisibleTo(this)) w->setFocus();
}

QWidget* TVenda_balcao::aposParcelas() const {
    return m_opcoes.tipoPagamento ? static_cast<QWidget*>(TipoPagamento) : BBtn_fechar2;
}

// ---------------------------------------------------------------- entering the page

void TVenda_balcao::BBtn_fecharClick() {
    comp_aposfechar1();
    bde::Table& v = *wwtbl_vendas;
    if (v.IsEmpty()) return;
    posta(v);
    v.Edit();
    v.FieldByName(QStringLiteral("PERC_DESC")).DisplayFormat = QStringLiteral("###");
    v.FieldByName(QStringLiteral("PERC_ACRE")).DisplayFormat = QStringLiteral("###");
    trocaPagina(1);
    focaSeVisivel(DBEdit_DescPerc);
}

// ---------------------------------------------------------------- discount and surcharge

// The total always holds the items less the discount plus the surcharge: entering an adjustment's field
// takes its amount back out (`sinal` -1 for the discount, +1 for the surcharge), leaving it puts the
// amount in again.
void TVenda_balcao::tiraAjuste(const char* campoValor, double sinal, bool zera) {
    bde::Table& v = *wwtbl_vendas;
    if (v.IsEmpty() || (zera && valor(v, campoValor) == 0)) return;
    editando(v);
    // A value typed with more than two decimals is the printer's cents.
    poe(v, campoValor, centavos(valor(v, campoValor)));
    poe(v, "TOT_NOTA", centavos(valor(v, "TOT_NOTA") - sinal * valor(v, campoValor)));
    if (zera) poe(v, campoValor, 0.0);
}

// A percent left: 0 opens the value field; any other gives the amount on the current total.
void TVenda_balcao::aplicaPercentual(const char* campoPerc, const char* campoValor, double sinal,
                                     QWidget* editValor) {
    bde::Table& v = *wwtbl_vendas;
    if (v.IsEmpty()) return;
    const double perc = valor(v, campoPerc);
    if (perc == 0) {
        editValor->setEnabled(true);
        focaSeVisivel(editValor);
        return;
    }
    editando(v);
    // The printer takes a percent on the subtotal to the cent; the sale keeps that amount.
    poe(v, campoValor, centavos(valor(v, "TOT_NOTA") * perc * 0.01));
    editValor->setEnabled(false);
    poe(v, "TOT_NOTA", centavos(valor(v, "TOT_NOTA") + sinal * valor(v, campoValor)));
    focaSeVisivel(DBEdit_vlrPago);
}

bool TVenda_balcao::descontoPulado() {
    return m_opcoes.descontoPulaNoMercado && ajusteLigado("Mercado");
}

void TVenda_balcao::DBEdit_DescPercEnter() {
    amarelo(DBEdit_DescPerc, true);
    Bar->showMessage(QStringLiteral("Desconto do Cupom em Percentual."));
    BBtn_geraparc->setStyleSheet(kBotaoMarrom);
    BBtn_fechar2->setStyleSheet(kBotaoMarrom);
    if (descontoPulado()) {
        // Once the entry is over: the focus is still arriving here.
        QTimer::singleShot(0, this, [this] { focaSeVisivel(DBEdit_vlrPago); });
        return;
    }
    tiraAjuste("VL_DESC", -1, true);
}

void TVenda_balcao::DBEdit_DescPercExit() {
    amarelo(DBEdit_DescPerc, false);
    if (descontoPulado()) return;
    aplicaPercentual("PERC_DESC", "VL_DESC", -1, DBEdit_DescVlr);
}

void TVenda_balcao::DBEdit_DescVlrEnter() {
    amarelo(DBEdit_DescVlr, true);
    Bar->showMessage(QStringLiteral("Desconto do Cupom em Valores."));
    tiraAjuste("VL_DESC", -1, false);
}

void TVenda_balcao::DBEdit_DescVlrExit() {
    amarelo(DBEdit_DescVlr, false);
    bde::Table& v = *wwtbl_vendas;
    if (v.IsEmpty()) return;
    tiraAjuste("VL_DESC", 1, false);
    // The percent edit shows nothing for 0 and the value edit "0,00".
    if (valor(v, "PERC_DESC") != 0 && valor(v, "VL_DESC") != 0)
        focaSeVisivel(DBEdit_vlrPago);
    else
        focaSeVisivel(DBEdit_AcrPerc);
}

void TVenda_balcao::DBEdit_AcrPercEnter() {
    amarelo(DBEdit_AcrPerc, true);
    Bar->showMessage(QStringLiteral("Acréscimo do Cupom em Percentual."));
    tiraAjuste("VLR_ACRE", 1, true);
}

void TVenda_balcao::DBEdit_AcrPercExit() {
    amarelo(DBEdit_AcrPerc, false);
    aplicaPercentual("PERC_ACRE", "VLR_ACRE", 1, DBEdit_AcrVlr);
}

void TVenda_balcao::DBEdit_AcrVlrEnter() {
    amarelo(DBEdit_AcrVlr, true);
    Bar->showMessage(QStringLiteral("Acréscimo do Cupom em Valores."));
    tiraAjuste("VLR_ACRE", 1, false);
}

void TVenda_balcao::DBEdit_AcrVlrExit() {
    amarelo(DBEdit_AcrVlr, false);
    tiraAjuste("VLR_ACRE", -1, false);
    focaSeVisivel(DBEdit_vlrPago);
}

// ---------------------------------------------------------------- amount paid

void TVenda_balcao::DBEdit_vlrPagoEnter() {
    amarelo(DBEdit_vlrPago, true);
    Bar->showMessage(QStringLiteral("Valor Total Pago pelo Cliente."));
    if (ErroAliquotas) return;
    bde::Table& v = *wwtbl_vendas;
    if (v.IsEmpty()) return;
    editando(v);
    poe(v, "TROCO", 0.0);
    // The total is offered, without its thousands separators.
    poe(v, "VLR_PAGO", valor(v, "TOT_NOTA"));
    DBEdit_vlrPago->setText(core::TiraCaracter(DBEdit6->text(), QStringLiteral(".")));
    DBEdit_vlrPago->selectAll();
}

void TVenda_balcao::DBEdit_vlrPagoExit() {
    amarelo(DBEdit_vlrPago, false);
    bde::Table& v = *wwtbl_vendas;
    if (!v.IsEmpty() && valor(v, "VLR_PAGO") > 0) {
        editando(v);
        poe(v, "VLR_PAGO", centavos(valor(v, "VLR_PAGO")));
        poe(v, "TROCO", centavos(valor(v, "VLR_PAGO") - valor(v, "TOT_NOTA")));
    }
    core::T_Inicial->ClienteCadastrado = true;
    focaSeVisivel(Cliente1);
}

void TVenda_balcao::DBEdit_DescPercKeyPress(QWidget* w, QChar& key) {
    if (key == QLatin1Char('\r')) {
        key = QChar();
        // The next control in the page's order; the exit handlers may move the focus on from there.
        SelectNext(w, true);
    } else if (key == QLatin1Char('.')) {
        key = QLatin1Char(',');
    }
}

// ---------------------------------------------------------------- seller

void TVenda_balcao::wwDBLCD_vendedorEnter() {
    amarelo(wwDBLCD_vendedor, true);
    Bar->showMessage(QStringLiteral("Pressione F2 e Digite uma LETRA, para fazer uma procura Automática  ou  "
                                    "Digite o Código do Vendedor + ENTER"));
}

namespace fechamento {
// F2 makes the next letter typed open the search list.
void f2AbreLista(vcl::TwwDBLookupCombo* combo, int& key) {
    if (key != Qt::Key_F2) return;
    key = 0;
    combo->SetAutoDropDown(true);
}
} // namespace fechamento

void TVenda_balcao::wwDBLCD_vendedorKeyDown(int& key) {
    f2AbreLista(wwDBLCD_vendedor, key);
}

void TVenda_balcao::wwDBLCD_vendedorCloseUp() {
    wwDBLCD_vendedor->SetAutoDropDown(false);
}

QString TVenda_balcao::textoVeiculo() const {
    QString texto;
    if (Placa->EditText() != QLatin1String("   -    ") && !Placa->IsBlank())
        texto = QStringLiteral("   Veiculo:") + Placa->EditText().leftJustified(8, QLatin1Char(' '), true) +
                QLatin1Char(' ') + Veiculo->text().left(18);
    return texto.leftJustified(39, QLatin1Char(' '));
}

void TVenda_balcao::linhaVendedor(const QString& linha) {
    while (LinhasCupom.size() < 7)
        LinhasCupom << QString();
    LinhasCupom[6] = linha;
}

void TVenda_balcao::wwDBLCD_vendedorExit() {
    amarelo(wwDBLCD_vendedor, false);
    bde::Table& v = *wwtbl_vendas;
    if (v.IsEmpty()) return;
    const QString veiculo = textoVeiculo();
    bde::Table& vend = *core::T_Inicial->wwTbl_vendedor;
    if (!vend.Active()) vend.Open();
    vend.SetIndexFieldNames(QStringLiteral("CODIGO"));
    QString codigo = campo(v, "VENDEDOR").trimmed();
    if (codigo.isEmpty()) {
        vend.First();
        if (!vend.IsEmpty()) codigo = campo(vend, "CODIGO").trimmed();
    }
    if (codigo.isEmpty()) {
        linhaVendedor(m_opcoes.prefixoVendedor + QStringLiteral("000") + veiculo);
        return;
    }
    codigo = codigo.rightJustified(6, QLatin1Char('0'));
    if (!vend.FindKey({codigo})) {
        vcl::MessageDlg(QStringLiteral("Vendedor não Cadastrado !!"), vcl::mtWarning, vcl::mbOK);
        focaSeVisivel(wwDBLCD_vendedor);
        return;
    }
    DBText_vend->show();
    editando(v);
    poe(v, "VENDEDOR", codigo);
    wwDBLCD_vendedor->setText(codigo);
    linhaVendedor(m_opcoes.prefixoVendedor + codigo.mid(3, 3) + veiculo);
    if (m_opcoes.ajustesDaEntrada && ajusteLigado("Mercado")) focaSeVisivel(wwDBLCD_formapagto);
}

// ---------------------------------------------------------------- payment form and installments

void TVenda_balcao::wwDBLCD_formapagtoKeyDown(int& key) {
    f2AbreLista(wwDBLCD_formapagto, key);
}

void TVenda_balcao::wwDBLCD_formapagtoCloseUp() {
    wwDBLCD_formapagto->SetAutoDropDown(false);
    wwDBLCD_formapagto->setFocus();
}

namespace fechamento {
// The payment form "000000" (cash) when it is registered.
bool achaAVista(bde::Table& fp) {
    if (!fp.Active()) fp.Open();
    fp.SetIndexFieldNames(QStringLiteral("CODIGO"));
    return fp.FindKey({QStringLiteral("000000")});
}
} // namespace fechamento

void TVenda_balcao::wwDBLCD_formapagtoEnter() {
    amarelo(wwDBLCD_formapagto, true);
    Bar->showMessage(QStringLiteral("Pressione F2 e Digite uma LETRA, para fazer uma procura Automática  ou  "
                                    "Digite o Código da Forma de Pagamento + ENTER"));
    bde::Table& v = *wwtbl_vendas;
    if (v.IsEmpty() || !wwDBLCD_formapagto->text().trimmed().isEmpty()) return;
    if (achaAVista(*core::T_Inicial->wwtbl_Fpagto)) {
        editando(v);
        poe(v, "FPAGTO", QStringLiteral("000000"));
        wwDBLCD_formapagto->setText(QStringLiteral("000000"));
        DBText_fpagto->show();
        wwDBLCD_formapagto->selectAll();
    }
}

void TVenda_balcao::wwDBLCD_formapagtoExit() {
    amarelo(wwDBLCD_formapagto, false);
    bde::Table& v = *wwtbl_vendas;
    if (v.IsEmpty()) return;
    bde::Table& fp = *core::T_Inicial->wwtbl_Fpagto;
    if (wwDBLCD_formapagto->text().trimmed().isEmpty()) {
        BBtn_geraparc->setEnabled(false);
        BBtn_fechar2->setStyleSheet(kBotaoMarrom);
        focaSeVisivel(aposParcelas());
        if (achaAVista(fp)) {
            editando(v);
            poe(v, "FPAGTO", QStringLiteral("000000"));
            wwDBLCD_formapagto->setText(QStringLiteral("000000"));
            DBText_fpagto->show();
        }
        return;
    }
    QString codigo = campo(v, "FPAGTO").trimmed();
    if (codigo.isEmpty()) codigo = wwDBLCD_formapagto->text().trimmed();
    codigo = codigo.rightJustified(6, QLatin1Char('0'));
    if (Cliente1->text().trimmed().isEmpty() && codigo != QLatin1String("000000")) {
        vcl::ShowMessage(QStringLiteral("Para Vendas a Prazo é Necessário Informar o Cliente!"));
        // The customer is what is missing: the focus goes there, not on to the next control, once the
        // box has given the window back.
        QTimer::singleShot(0, this, [this] { focaSeVisivel(Cliente1); });
        return;
    }
    if (!fp.Active()) fp.Open();
    fp.SetIndexFieldNames(QStringLiteral("CODIGO"));
    if (!fp.FindKey({codigo})) {
        vcl::MessageDlg(QStringLiteral("Forma de Pagamento não Cadastrada !!"), vcl::mtWarning, vcl::mbOK);
        focaSeVisivel(wwDBLCD_formapagto);
        return;
    }
    // Passing through the field (a click on it from the installments' grid) changes nothing: the
    // installments generated for this form stay as typed. "Gera Parcelas" generates them anew.
    const int controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    if (m_formaGerada == std::pair{controle, codigo} && !wwtbl_ctasreceber->IsEmpty()) {
        QTimer::singleShot(0, this, [this] { focaSeVisivel(wwDBGrid2); });
        return;
    }
    editando(v);
    poe(v, "FPAGTO", codigo);
    // The commission was worked out with the items, before there was a payment form: a credit sale earns
    // the seller's credit rate.
    if (codigo != QLatin1String("000000")) {
        totalizaCabecalho();
        editando(v);
    }
    wwDBLCD_formapagto->setText(codigo);
    DBText_fpagto->show();
    BBtn_geraparc->setEnabled(true);
    BBtn_geraparcClick();
    m_formaGerada = {controle, codigo};
    wwtbl_ctasreceber->First();
    // An index of the payment form may have changed the total: the amount paid on credit follows it, with
    // no change. The at-sight form keeps what the customer handed over and its change.
    if (!v.FieldByName(QStringLiteral("VLR_ACRE")).IsNull() && codigo != QLatin1String("000000")) {
        editando(v);
        poe(v, "VLR_PAGO", valor(v, "TOT_NOTA"));
        poe(v, "TROCO", 0.0);
    }
    // After the focus change that ran this handler, so the grid sees its own entry.
    if (!wwDBLCD_formapagto->text().trimmed().isEmpty())
        QTimer::singleShot(0, this, [this] { focaSeVisivel(wwDBGrid2); });
}

void TVenda_balcao::BBtn_geraparcClick() {
    bde::Table& v = *wwtbl_vendas;
    if (v.IsEmpty()) return;
    const QString fpagto = campo(v, "FPAGTO");
    bde::Table& prazos = *T_Prazos;
    if (!prazos.Active()) prazos.Open();
    prazos.SetIndexFieldNames(QStringLiteral("FPAGTO"));
    if (!prazos.FindKey({fpagto})) {
        vcl::MessageDlg(QStringLiteral("Forma de Pagamento selecionada não Gera Prestações!"), vcl::mtWarning,
                        vcl::mbOK);
        focaSeVisivel(BBtn_geraparc);
        return;
    }
    bde::Table& r = *wwtbl_ctasreceber;
    if (!r.IsEmpty()) {
        r.First();
        if (valor(r, "VL_PAGTO") != 0) {
            vcl::MessageDlg(QStringLiteral("Existem Parcelas Pagas. Impossível Geração"), vcl::mtWarning,
                            vcl::mbOK);
            focaSeVisivel(BBtn_geraparc);
            return;
        }
        if (vcl::MessageDlg(QStringLiteral("Já existem Parcelas Geradas. Excluir ?"), vcl::mtWarning,
                            vcl::mbYes | vcl::mbNo) != vcl::mrYes) {
            vcl::MessageDlg(QStringLiteral("Não será Calculado Novas Prestações!"), vcl::mtInformation,
                            vcl::mbOK);
            focaSeVisivel(BBtn_geraparc);
            return;
        }
    }
    editando(v);
    delete m_geraParcelas; // the dialog of an earlier generation of this screen
    auto* dlg = new TGeraParcelas(this);
    m_geraParcelas = dlg;
    GeraParcelas = dlg;
    connect(dlg, &QObject::destroyed, [dlg] {
        if (GeraParcelas == dlg) GeraParcelas = nullptr;
    });
    GeraParcelas->src_vendas->SetDataSet(wwtbl_vendas);
    GeraParcelas->src_FPagto->SetDataSet(core::T_Inicial->wwtbl_Fpagto);
    GeraParcelas->src_prazos->SetDataSet(T_Prazos);
    GeraParcelas->src_parametros->SetDataSet(core::T_Inicial->wwtbl_parametros);
    GeraParcelas->src_CtasReceber->SetDataSet(wwtbl_ctasreceber);
    GeraParcelas->src_ParcReceber->SetDataSet(wwtbl_parcreceb);
    GeraParcelas->OrdenadoVencto = false;
    BBtn_geraparc->setStyleSheet(kBotaoMarrom);
    // The header (its payment form, seller and customer, and a total an index of the form changed) is
    // written with the installments and the settled down payment, all or nothing: a sale is never left
    // with titles and no payment form, which would close as cash.
    QString erro;
    try {
        bde::Transaction t(*v.database());
        v.Post();
        v.Edit();
        GeraParcelas->FormShow();
        v.Post();
        t.commit();
    } catch (const bde::EDatabaseError& e) {
        erro = e.message();
    } catch (const core::Exception& e) {
        erro = e.message();
    }
    if (!erro.isEmpty()) {
        // Nothing of it was kept: the rows are read again as the tables hold them, the form stays typed.
        for (bde::Table* t : {&v, wwtbl_ctasreceber, wwtbl_parcreceb}) {
            if (t->State() != bde::DataSetState::Browse) t->Cancel();
            t->Refresh();
        }
        editando(v);
        poe(v, "FPAGTO", fpagto);
        vcl::MessageDlg(erro, vcl::mtError, vcl::mbOK);
        focaSeVisivel(BBtn_geraparc);
        return;
    }
    editando(v);
    PassoFechamento("parcelas");
    BBtn_fechar2->setStyleSheet(kBotaoMarrom);
    focaSeVisivel(BBtn_fechar2);
}

void TVenda_balcao::AlterarParcela() {
    focaSeVisivel(wwDBGrid2);
}

// ---------------------------------------------------------------- installment grid

void TVenda_balcao::wwDBGrid2Enter() {
    PrimeiraParcela = false;
    GradeVisitada = true;
}

void TVenda_balcao::wwDBGrid2KeyPress(QChar& key) {
    if (key == QLatin1Char('.')) key = QLatin1Char(',');
}

// The sale's titles against its total, summed in ten-thousandths and compared as shown, at the grid's exit
// and at the closing alike: titles that differ are refused ("Finalizar Cupom" enabled, back in the grid).
bool TVenda_balcao::parcelasConferem() {
    bde::Table& r = *wwtbl_ctasreceber;
    posta(r);
    if (r.IsEmpty()) return true;
    qint64 soma = 0;
    r.DisableControls();
    for (r.First(); !r.Eof(); r.Next())
        soma = dezMil(double(soma) * 0.0001 + valor(r, "VALOR"));
    r.First();
    r.EnableControls();
    const double parcelas = double(soma) * 0.0001;
    const double total = valor(*wwtbl_vendas, "TOT_NOTA");
    // Titles above the total are the surcharge of a screen that charges it at the closing.
    if (m_opcoes.titulosComoAcrescimo && centavos(parcelas) > total) return true;
    const QString formato = QStringLiteral("###,##0.00");
    if (rtl::FormatFloat(formato, parcelas) == rtl::FormatFloat(formato, total)) return true;
    vcl::ShowMessage(QStringLiteral("Parcelas não conferem com total da nota..."));
    BBtn_fechar2->setEnabled(true);
    vcl::ProcessMessages();
    focaSeVisivel(wwDBGrid2);
    return false;
}

void TVenda_balcao::wwDBGrid2Exit() {
    bde::Table& r = *wwtbl_ctasreceber;
    if (wwtbl_vendas->IsEmpty() || !parcelasConferem()) return;
    if (!r.IsEmpty()) {
        if (core::T_Inicial->T_AjusteSist && campo(ajusteSist(), "Versoes") == QLatin1String("Trebuco")) {
            for (r.First(); !r.Eof(); r.Next()) {
                const QString data = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                                         r.FieldByName(QStringLiteral("VENCTO")).AsDate());
                const int mes = data.mid(3, 2).toInt();
                r.Edit();
                poe(r, "COMPH_CX",
                    QStringLiteral("VENC: ") + data.left(2) + QStringLiteral(" de ") +
                        (mes >= 1 && mes <= 12 ? QString::fromUtf8(kMeses[mes - 1]) : QString()) +
                        QStringLiteral(" de ") + data.mid(6, 4));
                r.Post();
            }
            r.First();
        }
        focaSeVisivel(aposParcelas());
    }
}

void TVenda_balcao::ValorParcelaEnter() {
    bde::Table& r = *wwtbl_ctasreceber;
    const QString doc = r.IsEmpty() ? QString() : campo(r, "DOCUMENTO");
    const int barra = doc.indexOf(QLatin1Char('/'));
    PrimeiraParcela = barra >= 0 && doc.mid(barra + 1).trimmed().toInt() == 1;
}

void TVenda_balcao::ValorParcelaExit() {
    if (!PrimeiraParcela) return;
    AtualizarParcelas();
    PrimeiraParcela = false;
}

void TVenda_balcao::AtualizarParcelas1Click() {
    AtualizarParcelas();
}

void TVenda_balcao::AtualizarParcelas() {
    bde::Table& r = *wwtbl_ctasreceber;
    bde::Table& v = *wwtbl_vendas;
    if (v.IsEmpty() || r.IsEmpty()) return;
    posta(r);
    const qint64 total = dezMil(valor(v, "TOT_NOTA"));
    r.First();
    const qint64 primeira = dezMil(valor(r, "VALOR"));
    const qint64 resto = total - primeira;
    const int outras = r.RecordCount() - 1;
    if (outras <= 0) return;
    const double parte = double(resto) / outras;
    qint64 soma = 0;
    bde::Transaction t(*r.database());
    for (r.Next(); !r.Eof(); r.Next()) {
        r.Edit();
        const double novo = duasCasas(parte / 10000.0);
        poe(r, "VALOR", novo);
        r.Post();
        soma += dezMil(novo);
    }
    r.Last();
    const qint64 somado = primeira + soma;
    if (somado != total) {
        const double ultimo = somado > total ? (parte - double(somado - total)) / 10000.0
                                             : (double(total - somado) + parte) / 10000.0;
        r.Edit();
        poe(r, "VALOR", duasCasas(ultimo));
        r.Post();
    }
    t.commit();
}

void TVenda_balcao::wwtbl_ctasreceberAfterInsert() {
    if (campo(*wwtbl_ctasreceber, "DOCUMENTO").isEmpty()) focaSeVisivel(aposParcelas());
}

// ---------------------------------------------------------------- payment type

void TVenda_balcao::TipoPagamentoEnter() {
    TipoPagamentoAlterado = false;
}

void TVenda_balcao::TipoPagamentoChange() {
    TipoPagamentoAlterado = true;
}

void TVenda_balcao::TipoPagamentoKeyPress(QChar& key) {
    if (key == QLatin1Char('\r')) {
        key = QChar();
        focaSeVisivel(BBtn_fechar2);
    }
}

void TVenda_balcao::TipoPagamentoExit() {
    const QString tipo = TipoPagamento->text();
    if (tipo.trimmed().isEmpty() || !TipoPagamentoAlterado) return;
    bde::Table& r = *wwtbl_ctasreceber;
    posta(r);
    {
        bde::Transaction t(*r.database());
        for (r.First(); !r.Eof(); r.Next()) {
            if (!campo(r, "HIST_BANCO").isEmpty()) continue;
            r.Edit();
            poe(r, "HIST_BANCO", tipo);
            r.Post();
        }
        t.commit();
    }
    r.First();
    TipoPagamentoAlterado = false;
}

// ---------------------------------------------------------------- vehicle, customer, cheques

void TVenda_balcao::SpeedButton5Click() {
    if (Cliente1->text().trimmed().isEmpty()) return;
    PVeiculo->show();
    Placa->clear();
    Veiculo->clear();
    focaSeVisivel(Placa);
}

void TVenda_balcao::PlacaKeyPress(QChar& key) {
    if (key == QLatin1Char('\r')) {
        key = QChar();
        focaSeVisivel(Veiculo);
    }
}

void TVenda_balcao::VeiculoKeyPress(QChar& key) {
    if (key == QLatin1Char('\r')) {
        key = QChar();
        focaSeVisivel(Cliente1);
    }
}

void TVenda_balcao::VeiculoExit() {
    PVeiculo->hide();
}

void TVenda_balcao::DBText1Click() {
    if (Bbtn_abrir->isEnabled()) return;
    core::TT_Inicial& f = *core::T_Inicial;
    f.BuscaDoCupom = true;
    f.SelecaoConfirmada = false;
    QPointer<TFBuscaCliente> pick = new TFBuscaCliente(this);
    pick->ShowModal();
    if (pick) pick->deleteLater();
    if (!f.SelecaoConfirmada) return;
    bde::Table& v = *wwtbl_vendas;
    bde::Table& c = *f.wwtbl_clientes;
    if (v.IsEmpty()) return;
    editando(v);
    poe(v, "COD_CLIENTE", campo(c, "CODIGO"));
    poe(v, "NOME_CLI", campo(c, "NOME"));
    Cliente1->setText(campo(c, "CODIGO"));
    LabelCliente->setText(campo(c, "NOME"));
    LabelCliente->show();
}

void TVenda_balcao::Label20Click() {
    const QString codigo = Cliente1->text().trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("999999")) return;
    bde::Table& c = *core::T_Inicial->wwtbl_clientes;
    if (!c.Active()) c.Open();
    c.SetIndexFieldNames(QStringLiteral("CODIGO"));
    if (!c.FindKey({codigo.rightJustified(6, QLatin1Char('0'))})) return;
    QPointer<TFObservacoesCliente> obs = new TFObservacoesCliente(this);
    obs->ShowModal();
    if (obs) obs->deleteLater();
}

void TVenda_balcao::SpeedButton14Click() {
    QPointer<TFLancaCheques2> cheques = new TFLancaCheques2(this);
    cheques->src_Vencimentos->SetDataSet(wwtbl_ctasreceber);
    cheques->ShowModal();
    if (cheques) cheques->deleteLater();
}

// ---------------------------------------------------------------- postings

void TVenda_balcao::AtualizaParcelas() {
    bde::Table& r = *wwtbl_ctasreceber;
    bde::Table& p = *wwtbl_parcreceb;
    posta(r);
    if (r.IsEmpty()) return;
    const QDate hoje = win::Clock::today();
    for (r.First(); !r.Eof(); r.Next()) {
        r.Edit();
        const double v = valor(r, "VALOR");
        if (r.FieldByName(QStringLiteral("COD_PARC")).AsInteger() == 0) {
            // A closing pressed again edits the payment it wrote before.
            if (!p.IsEmpty()) {
                p.First();
                p.Edit();
                poe(p, "VL_PARC", v);
                p.Post();
            } else {
                p.Append();
                poe(p, "CONTROLE", r.FieldByName(QStringLiteral("CONTROLE")).AsInteger());
                for (const char* c : {"NRO_NOTA", "SER_NOTA", "COD_CLIENTE", "DOCUMENTO"})
                    poe(p, c, campo(r, c));
                p.FieldByName(QStringLiteral("DT_PAGTO")).SetAsDate(hoje);
                poe(p, "VL_PARC", v);
                p.Post();
            }
            poe(r, "VL_SALDO", 0.0);
            poe(r, "VL_PAGTO", v);
            r.FieldByName(QStringLiteral("DT_PAGTO")).SetAsDate(hoje);
        } else {
            poe(r, "VL_SALDO", v);
        }
        r.Post();
    }
    r.First();
}

void TVenda_balcao::FazHistorico() {
    bde::Table& v = *wwtbl_vendas;
    bde::Table& it = *wwtbl_venditem;
    // A cursor of its own: whatever filter the main form keeps on its history, the sale's rows are exactly
    // those of its control number.
    bde::Table h;
    h.SetDatabaseName(QStringLiteral("KALMIRO"));
    h.SetTableName(QStringLiteral("HistoPro.DB"));
    h.Open();
    h.SetIndexName(QStringLiteral("CONT"));
    const int controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    h.SetRange({controle}, {controle});
    while (!h.IsEmpty()) {
        h.First();
        h.Delete();
    }
    h.CancelRange();
    posta(it);
    const QString cliente = campo(v, "NOME_CLI");
    for (it.First(); !it.Eof(); it.Next()) {
        if (campo(it, "EDITA") == QLatin1String("C")) continue; // cancelled on the printer: not sold
        h.Append();
        poe(h, "COD_PRODUTO", campo(it, "COD_PRODUTO"));
        poe(h, "CONTROLE", controle);
        poe(h, "TIPO", QStringLiteral("2"));
        const QDate data = it.FieldByName(QStringLiteral("DT_NOTA")).AsDate();
        poe(h, "DATA_NOTA", data.isValid() ? rtl::DateToStr(data) : QString());
        h.FieldByName(QStringLiteral("DATA_NOTA1")).SetAsDate(data);
        for (const char* c : {"NRO_NOTA", "SER_NOTA"})
            poe(h, c, campo(it, c));
        for (const char* c : {"QUANTIDADE", "VL_UNITARIO", "VL_TOTAL"})
            poe(h, c, valor(it, c));
        poe(h, "NOME_CLI", cliente);
        h.Post();
    }
    if (core::T_Inicial && core::T_Inicial->wwtbl_Histo->Active()) core::T_Inicial->wwtbl_Histo->Refresh();
}

// The down payment the printer is told of: the first installment when it is paid at the counter, only
// for sales of up to six installments.
double TVenda_balcao::entradaDaVenda() {
    bde::Table& r = *wwtbl_ctasreceber;
    if (r.IsEmpty() || r.RecordCount() > 6) return 0;
    r.First();
    return r.FieldByName(QStringLiteral("COD_PARC")).AsInteger() == 0 ? valor(r, "VALOR") : 0;
}

bool TVenda_balcao::vendaAVista() {
    return wwtbl_ctasreceber->IsEmpty() || campo(*wwtbl_vendas, "FPAGTO") == QLatin1String("000000");
}

void TVenda_balcao::apagaParcelasAVista() {
    bde::Table& v = *wwtbl_vendas;
    if (campo(v, "FPAGTO") != QLatin1String("000000")) return;
    bde::Table& r = *wwtbl_ctasreceber;
    bde::Table& p = *wwtbl_parcreceb;
    posta(r);
    while (!r.IsEmpty()) {
        r.First();
        r.Delete();
    }
    while (!p.IsEmpty()) {
        p.First();
        p.Delete();
    }
    editando(v);
    poe(v, "FPAGTO", QString());
    wwDBLCD_formapagto->clear();
}

void TVenda_balcao::lancaCaixa(double entrada) {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_vendas;
    bde::Table& r = *wwtbl_ctasreceber;
    if (CaixaJaLancado(v)) return;
    double caixa = 0;
    if (r.IsEmpty()) {
        caixa = valor(v, "VLR_PAGO") - valor(v, "TROCO");
    } else {
        r.First();
        caixa = r.FieldByName(QStringLiteral("COD_PARC")).AsInteger() == 0 ? valor(r, "VALOR") : 0;
    }
    if (caixa <= 0 && entrada > 0) caixa = entrada;
    if (caixa <= 0 || !param().FieldByName(QStringLiteral("CX_BALCAO")).AsBoolean()) return;
    for (bde::Table* t : {f.wwTbl_MovCaixa, f.wwTbl_PlanoCta, f.wwTbl_SldCaixa})
        if (!t->Active()) t->Open();
    const int lancamento = core::ProximoControle(param(), QStringLiteral("0"));
    const QDate hoje = win::Clock::today();
    const QString conta = parametro("CTACX_VB");
    const rtl::Currency quanto = rtl::Currency::fromDouble(caixa).roundToCents();
    core::GravaMovCaixa(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, campo(v, "NRO_NOTA"), hoje, QStringLiteral("0"),
                        parametro("HISCX_VB"), campo(v, "NOME_CLI"), conta, QStringLiteral("INCLUSAO"),
                        quanto, hoje.month(), hoje.year(), lancamento, core::Sentido::Entrada);
    core::AtualizaSaldoCaixa(QStringLiteral("INCLUSAO"), conta, conta, hoje, hoje, quanto, quanto,
                             *f.wwTbl_PlanoCta, param(), *f.wwTbl_SldCaixa, core::Sentido::Entrada);
    editando(v);
    poe(v, "CTRL_LCTCX", lancamento);
}

// What the closing writes before the printer is asked: the header with the amount paid, then the
// installments' settlement and the product history, together. False (already reported) when the
// database refused; nothing of the postings is then written.
bool TVenda_balcao::postaAntesDaImpressora() {
    bde::Table& v = *wwtbl_vendas;
    try {
        editando(v);
        bool ok = false;
        const double pago =
            rtl::StrToFloat(core::TiraCaracter(DBEdit_vlrPago->text(), QStringLiteral(".")).trimmed(), &ok);
        if (ok) poe(v, "VLR_PAGO", centavos(pago));
        if (m_opcoes.totalizaNoFechamento) totalizaNoFechamento();
        if (m_opcoes.titulosComoAcrescimo) titulosComoAcrescimo();
        editando(v);
        // A cash sale with "Valor Pago" left empty (or 0) is paid its total, as the field proposes on entry:
        // the printer refuses a payment of nothing and the coupon would stay in its payment.
        if (vendaAVista() && (!ok || pago <= 0)) {
            poe(v, "VLR_PAGO", centavos(valor(v, "TOT_NOTA")));
            poe(v, "TROCO", 0.0);
        }
        v.Post();
        bde::Transaction t(*v.database());
        AtualizaParcelas();
        FazHistorico();
        t.commit();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return false;
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return false;
    }
    editando(v);
    return true;
}

// The header's totals from its items as the closing starts. Rules that leave the surcharge out of the
// total (the discount taken in the ICMS base) would close a coupon the printer charges for more than the
// sale holds: the surcharge typed on the page is added back.
void TVenda_balcao::totalizaNoFechamento() {
    bde::Table& v = *wwtbl_vendas;
    totalizaCabecalho();
    if (m_opcoes.regrasTotal.desconto != core::RegrasTotalizaNota::Desconto::DoCabecalhoNaBase) return;
    editando(v);
    poe(v, "TOT_NOTA", centavos(valor(v, "TOT_NOTA") + valor(v, "VLR_ACRE")));
}

// Titles that sum above the total: the difference is charged as a surcharge, and the sale's total holds
// it as the printer's will (the titles are what the customer owes).
void TVenda_balcao::titulosComoAcrescimo() {
    bde::Table& v = *wwtbl_vendas;
    bde::Table& r = *wwtbl_ctasreceber;
    posta(r);
    rtl::Currency soma;
    for (r.First(); !r.Eof(); r.Next())
        soma += rtl::Currency::fromDouble(valor(r, "VALOR"));
    r.First();
    const rtl::Currency total = rtl::Currency::fromDouble(valor(v, "TOT_NOTA"));
    if (soma <= rtl::Currency() || soma <= total) return;
    const rtl::Currency acima = soma - total;
    editando(v);
    poe(v, "VLR_ACRE", (rtl::Currency::fromDouble(valor(v, "VLR_ACRE")) + acima).toDouble());
    poe(v, "TOT_NOTA", soma.toDouble());
}

// What the closing writes after the printer: the cash sale's installments dropped, and after a closed
// coupon the cash book and the final posts, all in one transaction. Refused, nothing of it stays, in the
// tables or in the rows being edited (a later post would otherwise store half of it).
bool TVenda_balcao::postaDepoisDaImpressora(bool sucesso, double entrada) {
    bde::Table& v = *wwtbl_vendas;
    QString erro;
    try {
        bde::Transaction t(*v.database());
        apagaParcelasAVista();
        if (sucesso) {
            lancaCaixa(entrada);
            posta(v);
            posta(*wwtbl_venditem);
        }
        t.commit();
        return true;
    } catch (const bde::EDatabaseError& e) {
        erro = e.message();
    } catch (const core::Exception& e) {
        erro = e.message();
    }
    v.Cancel();
    wwtbl_venditem->Cancel();
    vcl::MessageDlg(erro, vcl::mtError, vcl::mbOK);
    return false;
}

// ---------------------------------------------------------------- the closing

bool TVenda_balcao::primeiraVendaSemEntrada() {
    bde::Table& v = *wwtbl_vendas;
    const QString cliente = Cliente1->text().trimmed().rightJustified(6, QLatin1Char('0'));
    bde::Table& todas = *TodasVendas;
    todas.Close();
    // The control number is a number of the sale itself, never typed text.
    todas.SetFilter(
        QStringLiteral("CONTROLE<>%1").arg(v.FieldByName(QStringLiteral("CONTROLE")).AsInteger()));
    todas.SetFiltered(true);
    todas.Open();
    const bool outraVenda = todas.Locate(QStringLiteral("COD_CLIENTE"), {cliente});
    // The sale's own installments carry the customer too; they do not make it a returning customer.
    bde::Table& contas = *TodasContas;
    contas.Close();
    contas.SetFilter(todas.Filter());
    contas.SetFiltered(true);
    contas.Open();
    const bool temConta = contas.Locate(QStringLiteral("COD_CLIENTE"), {cliente});
    bde::Table& r = *wwtbl_ctasreceber;
    if (outraVenda || temConta || r.IsEmpty()) return false;
    r.First();
    return r.FieldByName(QStringLiteral("COD_PARC")).AsInteger() != 0;
}

void TVenda_balcao::tipoPagamentoDoCodigo(const QString& codigo) {
    bde::Table& tp = *core::T_Inicial->TPagto;
    if (!tp.Active()) tp.Open();
    bool ok = false;
    const int numero = codigo.trimmed().toInt(&ok);
    if (ok) tp.Locate(QStringLiteral("Codigo"), {numero});
    const QString tipo = tp.IsEmpty() ? QString() : campo(tp, "Tipo");
    editando(*wwtbl_vendas);
    poe(*wwtbl_vendas, "TPAGTO", tipo);
    TipoPagamento->setText(tipo);
}

void TVenda_balcao::tipoPagamentoDoArquivo() {
    QFile arquivo(win::programFolder() + QStringLiteral("/Schalter.qv"));
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    const QStringList linhas = QString::fromLatin1(arquivo.readAll()).split(QLatin1Char('\n'));
    const bool comForma = !wwDBLCD_formapagto->text().trimmed().isEmpty();
    tipoPagamentoDoCodigo(linhas.value(comForma ? 1 : 0).trimmed());
}

void TVenda_balcao::GeraArquivoUmaVez() {
    const int controle = wwtbl_vendas->FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    if (controle == m_controleNoArquivo) return;
    GeraArquivo();
    m_controleNoArquivo = controle;
}

bool TVenda_balcao::recusaAjustesNoCupom() const {
    return impressora() == QLatin1String("Urano") || impressora() == QLatin1String("Yanco");
}

void TVenda_balcao::BBtn_fechar2Click() {
    bde::Table& v = *wwtbl_vendas;
    // Only the sale this screen has open is closed, never whatever row the shared table stands on.
    if (m_controleAberto == 0 || !BBtn_fechar2->isEnabled()) return;
    // One closing mark at a time: an earlier sale's pending closing is finished before this one starts
    // (finishing a cash sale empties the payment-form field, which is this sale's).
    const QString formaNaTela = wwDBLCD_formapagto->text();
    if (!semFechamentoPendente()) return;
    wwDBLCD_formapagto->setText(formaNaTela);
    if (v.IsEmpty() || v.FieldByName(QStringLiteral("CONTROLE")).AsInteger() != m_controleAberto) {
        v.CheckBrowseMode();
        if (!v.Locate(QStringLiteral("CONTROLE"), {m_controleAberto})) return;
    }
    // The firm-name profiles are the standard screen's only.
    const QString firma = m_opcoes.perfisDeFirma ? parametro("RAZAO_SOCIAL").toUpper() : QString();
    const bool oskal = ComecaComUm(firma, {"OSKAL", "QOB"});
    const QString forma = wwDBLCD_formapagto->text().trimmed();

    // 1. Firms that want the payment type and a down payment on a customer's first credit sale.
    if (ComecaComUm(firma, {"RASPEL", "DUNIK", "PORINA", "TIRVA"})) {
        if (TipoPagamento->text().trimmed().isEmpty()) {
            vcl::ShowMessage(QStringLiteral("Informe o Tipo de Pagamento!"));
            focaSeVisivel(TipoPagamento);
            return;
        }
        if (!Cliente1->text().trimmed().isEmpty() && !forma.isEmpty() && forma != QLatin1String("000000") &&
            primeiraVendaSemEntrada()) {
            vcl::MessageDlg(QStringLiteral("ATENÇÃO: Primeira Venda para o Cliente! Somente com Entrada!"),
                            vcl::mtWarning, vcl::mbOK);
            return;
        }
    }
    // 2.-4. Payment-type defaults.
    if (QFile::exists(win::programFolder() + QStringLiteral("/Schalter.qv"))) tipoPagamentoDoArquivo();
    if (oskal) tipoPagamentoDoCodigo(forma.isEmpty() ? QStringLiteral("2") : QStringLiteral("1"));
    if (ComecaComUm(firma, {"MELDRA"}) && TipoPagamento->text().trimmed().isEmpty()) {
        editando(v);
        poe(v, "TPAGTO", QStringLiteral("DINHEIRO"));
        TipoPagamento->setText(QStringLiteral("DINHEIRO"));
    }
    // The Urano's and the Yanco's closings carry no discount or surcharge: the sale would keep one the
    // coupon does not have.
    if (recusaAjustesNoCupom() && (valor(v, "VL_DESC") != 0 || valor(v, "VLR_ACRE") != 0)) {
        vcl::MessageDlg(QStringLiteral("Esta impressora fiscal não registra desconto nem acréscimo no cupom. "
                                       "Retire-os para fechar a venda."),
                        vcl::mtWarning, vcl::mbOK);
        QTimer::singleShot(0, this, [this] { focaSeVisivel(DBEdit_DescPerc); });
        return;
    }
    // The coupon carries one adjustment, the discount when there is one: a discount and a surcharge typed
    // together would leave the surcharge out of the coupon and in the sale, its cash and its day files. Both
    // go to the printer, and stay in the sale, as their difference.
    if (valor(v, "VL_DESC") != 0 && valor(v, "VLR_ACRE") != 0) {
        editando(v);
        const double liquido = centavos(valor(v, "VL_DESC") - valor(v, "VLR_ACRE"));
        poe(v, "VL_DESC", std::max(liquido, 0.0));
        poe(v, "VLR_ACRE", std::max(-liquido, 0.0));
        poe(v, liquido > 0 ? "PERC_ACRE" : "PERC_DESC", 0.0);
    }
    // Titles changed since the grid was left (a discount typed after them) would be received for another
    // amount than the coupon's: refused as the grid refuses them, before anything is written or printed.
    if (!parcelasConferem()) return;
    // 5.
    if (impressora() == QLatin1String("Elgin") && !TipoPagamento->text().trimmed().isEmpty())
        FormaPagtoECF = TipoPagamento->text();
    CupomAberto = false;
    // 6.
    bde::Table& r = *wwtbl_ctasreceber;
    posta(r);
    const QDate hoje = win::Clock::today();
    for (r.First(); !r.Eof(); r.Next()) {
        const QDate vencto = r.FieldByName(QStringLiteral("VENCTO")).AsDate();
        if (m_opcoes.avisaTitulosVencidos && vencto.isValid() && vencto < hoje) {
            vcl::ShowMessage(QStringLiteral("Há Títulos com Vencimento anterior a Data Atual!"));
            break;
        }
    }
    // 7.
    for (QWidget* w :
         {static_cast<QWidget*>(Edit_Produto), static_cast<QWidget*>(EditVlr), static_cast<QWidget*>(Edit1)})
        w->setEnabled(false);
    if (GradeVisitada) {
        GradeVisitada = false;
        focaSeVisivel(BBtn_fechar2);
    }
    // 8.-10. The sale's own postings, then the drawer.
    if (!postaAntesDaImpressora()) {
        CupomAberto = true;
        return;
    }
    if (m_opcoes.gaveta) abreGaveta();
    // Without the payment type and "Cheques" the button, disabled with the focus, would hand it on to the
    // installments' grid, whose Enter and Exit do not belong in a closing: the page itself keeps it, and
    // the button takes it back when the sale stays open.
    const bool estaciona = !m_opcoes.tipoPagamento && BBtn_fechar2->hasFocus();
    if (estaciona) caderno_balcao->currentWidget()->setFocus();
    struct VoltaAoBotao {
        TVenda_balcao* tela;
        bool volta;
        ~VoltaAoBotao() {
            if (volta && tela->CupomAberto) tela->focaSeVisivel(tela->BBtn_fechar2);
        }
    } voltaAoBotao{this, estaciona};
    if (!oskal) BBtn_fechar2->setEnabled(false);
    const QString nota = campo(v, "NRO_NOTA");
    const int controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    SituacaoCupom = nota + QLatin1Char('N');
    // 11.-12.
    QChar tipoAjuste = QLatin1Char('a');
    double ajuste = 0;
    if (valor(v, "VL_DESC") != 0) {
        tipoAjuste = QLatin1Char('d');
        ajuste = valor(v, "VL_DESC");
    } else if (valor(v, "VLR_ACRE") != 0) {
        ajuste = valor(v, "VLR_ACRE");
    }
    const double pago = valor(v, "VLR_PAGO");
    const QString promocional = m_opcoes.fechamentoSimples ? QString() : parametro("MENS_PROM");
    if (m_opcoes.fechamentoSimples)
        MensagemCupom.clear();
    else if (ComecaComUm(firma, {"FUSK"}))
        MensagemCupom = QStringLiteral("Assinatura:_____________________________________ ") + promocional;
    else if (impressora() == QLatin1String("Sweda ST120"))
        MensagemCupom = QStringLiteral("         ") + promocional;
    else
        MensagemCupom = QLatin1Char(' ') + promocional;
    const double entrada = entradaDaVenda();

    // 13. The printer. The mark lets the next start find a sale whose coupon may be closed while its
    // postings are not.
    if (!MarcaFechamentoNaImpressora(m_opcoes.marcaPendente, controle, nota)) {
        BBtn_fechar2->setEnabled(true);
        CupomAberto = true;
        return;
    }
    TEFAprovado = true;
    bool fechou = false;
    try {
        fechou = DialogoFechamento(tipoAjuste, ajuste, pago);
    } catch (const std::runtime_error& e) {
        // An operation the model refused, or a write of the dialogue: the printer may have closed the
        // coupon before it, and only the cashier can tell.
        vcl::MessageDlg(QString::fromStdString(e.what()), vcl::mtError, vcl::mbOK);
        TEFAprovado = true;
        fechou = CupomFoiFechado(leituraImpressora(), nota);
    }
    if (!fechou && !TEFAprovado) {
        // Card refused: the coupon stays open for another try.
        ApagaMarca(m_opcoes.marcaPendente);
        BBtn_fechar2->setEnabled(true);
        CupomAberto = true;
        return;
    }
    // A mark that cannot move to the closed phase stays whole in the printer's phase: a recovery then asks
    // the cashier whether the coupon closed, so nothing is lost.
    if (fechou) {
        PassoFechamento("fechado");
        GravaFechamentoPendente(m_opcoes.marcaPendente, controle, nota, kFaseFechado);
    }

    // 14.-15.
    if (!postaDepoisDaImpressora(fechou, entrada)) {
        if (fechou) {
            // The mark stays: the postings and the day coupon file are done before the next sale.
            AvisaFechamentoNaoConcluido(nota);
            terminaFechamento(false);
        } else {
            ApagaMarca(m_opcoes.marcaPendente);
            BBtn_fechar2->setEnabled(true);
            CupomAberto = true;
            editando(v);
        }
        ContaItens = 0;
        return;
    }
    if (fechou) {
        PassoFechamento("lancado");
        terminaFechamento(true);
        // Only now: killed before this, the next start finds what is left to do.
        ApagaMarca(m_opcoes.marcaPendente);
    } else {
        ApagaMarca(m_opcoes.marcaPendente);
        // The printer did not close the coupon: the sale stays open and unposted, ready for another try.
        // These models' library refuses without a word, so the cashier is told here.
        if (impressora() == QLatin1String("Sweda S7000") || impressora() == QLatin1String("Sweda ST200"))
            vcl::MessageDlg(QStringLiteral("A impressora fiscal não fechou o cupom. Verifique a impressora e "
                                           "finalize de novo."),
                            vcl::mtWarning, vcl::mbOK);
        BBtn_fechar2->setEnabled(true);
        CupomAberto = true;
        editando(v);
    }
    // 16.
    ContaItens = 0;
}

// The day files of a coupon the printer closed, once its postings are done: a credit sale's record, then
// the coupon's lines; each written once, however often this runs.
void TVenda_balcao::arquivosDoDiaDoCupomFechado() {
    const bool aPrazo = std::exchange(m_fechouAPrazo, false) || !wwtbl_ctasreceber->IsEmpty();
    if (!m_opcoes.arquivosSempre && !ajusteLigado("Estoque")) return;
    if (aPrazo) GeraArquivoUmaVez();
    GeraCupomFechadoDia(*wwtbl_vendas, *wwtbl_venditem);
}

// The screen after a closed coupon: idle on the items page, "F5 - Abrir" focused. The day files get the
// coupon once its postings are `lancado`; otherwise the pending closing writes them later.
void TVenda_balcao::terminaFechamento(bool lancado) {
    for (int i = 0; i < LinhasCupom.size() && i < 20; ++i)
        LinhasCupom[i].clear();
    comp_aposfechar2();
    if (lancado) {
        arquivosDoDiaDoCupomFechado();
        PassoFechamento("diario");
    }
    trocaPagina(0);
    BBtn_fechar2->setEnabled(true);
    Bbtn_abrir->setStyleSheet(kBotaoMarrom);
    Bbtn_abrir->setEnabled(true);
    Bbtn_abrir->setFocus();
    m_controleAberto = 0;
    ApagaMarca(m_opcoes.marcaCupom);
}

bool TVenda_balcao::RetomaFechamentoPendente() {
    return RetomaFechamento(
        m_opcoes.marcaPendente, m_opcoes.marcaCupom, *wwtbl_vendas, leituraImpressora(),
        [this] { return postaDepoisDaImpressora(true, entradaDaVenda()); },
        [this](const QString& nota) {
            SituacaoCupom = nota + QLatin1Char('N');
            // The sale's registered customer, which the screen knew before the restart.
            CodigoCliente = campo(*wwtbl_vendas, "COD_CLIENTE").trimmed();
            arquivosDoDiaDoCupomFechado();
        });
}

bool TVenda_balcao::semFechamentoPendente() {
    return SemFechamentoPendente(m_opcoes.marcaPendente, m_controleAberto,
                                 [this] { return RetomaFechamentoPendente(); });
}

} // namespace counter
