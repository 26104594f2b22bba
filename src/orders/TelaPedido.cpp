#include "TelaPedido.h"

#include "PedidoRotinas.h"
#include "core/Auto0000.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/win/Clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace orders {

QPushButton* BotaoPedido(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    if (!dica.isEmpty()) b->setToolTip(dica);
    return b;
}

int LarguraPedido(const QWidget* w, int caracteres) {
    return w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * caracteres + 14;
}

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

QHBoxLayout* FilaPedido(std::initializer_list<QWidget*> ws) {
    auto* h = new QHBoxLayout;
    h->setSpacing(4);
    for (QWidget* w : ws)
        h->addWidget(w);
    h->addStretch();
    return h;
}

double ValorDigitado(QString texto) {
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
    return uf.isNull() ? pedido.FieldByName(QStringLiteral("UF")).AsString() : uf.toString();
}

void MostraErroPedido(const std::exception& e) {
    if (const auto* b = dynamic_cast<const bde::EDatabaseError*>(&e))
        vcl::MessageDlg(b->message(), vcl::mtError, vcl::mbOK);
    else if (const auto* c = dynamic_cast<const core::Exception*>(&e))
        vcl::MessageDlg(c->message(), vcl::mtError, vcl::mbOK);
    else
        vcl::MessageDlg(QString::fromLocal8Bit(e.what()), vcl::mtError, vcl::mbOK);
}

void AvisaDebitoDoCliente(const QString& cliente) {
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

void FechaTabelasDosPedidos() {
    for (bde::Table* t : tabelasContadas())
        core::FechaUso(t);
}

void RenovaCadastrosDosPedidos() {
    core::TT_Inicial& f = *core::T_Inicial;
    for (bde::Table* t : {f.tbl_prdtrib, f.wwtbl_clientes, f.wwTbl_vendedor, f.wwtbl_produto, f.wwtbl_Fpagto,
                          f.wwtbl_tblpreco, f.wwtbl_padronizados, f.wwtbl_precotbl})
        if (t && t->Active() && t->State() == bde::DataSetState::Browse) t->Refresh();
}

} // namespace orders
