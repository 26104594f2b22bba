#include "BemaVendBrunal.h"

#include "platform/vcl/DBControls.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace editions {

namespace {

TVenda_balcaoBrisca::Opcoes opcoesBrunal() {
    TVenda_balcaoBrisca::Opcoes o = TVenda_balcaoBrisca::OpcoesDaFamilia(QStringLiteral("Brunal"));
    // The standard coupon's totals, and none again at the closing: the header keeps what the items and the
    // discount and surcharge fields left.
    o.regrasTotal = core::RegrasTotalizaNota::cupom();
    o.regrasTotal.produtosDasLinhas = true;
    o.totalizaNoFechamento = false;
    o.consultaClientes = QStringLiteral("TF_ConsClientes3");
    return o;
}

// The logo kept with the screen, whatever the parameters hold.
QPixmap logoFixo(const QSize& tamanho) {
    QPixmap p(tamanho);
    p.fill(QColor(0xF5, 0xE6, 0xC8));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x8B, 0x4A, 0x1C), 2));
    g.drawRoundedRect(QRectF(1, 1, tamanho.width() - 2, tamanho.height() - 2), 6, 6);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setBold(true);
    fonte.setPixelSize(tamanho.height() / 3);
    g.setFont(fonte);
    g.drawText(QRect(QPoint(0, 0), tamanho), Qt::AlignCenter, QStringLiteral("Valdora"));
    return p;
}

} // namespace

TVenda_balcaoBrunal::TVenda_balcaoBrunal(QWidget* owner)
    : TVenda_balcaoBrisca(owner, QStringLiteral("TVenda_balcaoBrunal"), opcoesBrunal(), {}) {
    Label19 = new QLabel(QStringLiteral("Troco"), this);
    Label19->setObjectName(QStringLiteral("Label19"));
    DBEdit1 = new vcl::TDBEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->SetDataField(QStringLiteral("TROCO"));
    DBEdit1->setEnabled(false);
    DBEdit1->setToolTip(QStringLiteral("Informe o Valor Pago"));
    DBEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(24);
    fonte.setBold(true);
    DBEdit1->setFont(fonte);
    DBEdit1->setMinimumWidth(QFontMetrics(fonte).horizontalAdvance(QStringLiteral("00.000,00")) + 16);
    // Red while disabled too: the cashier reads it from a step away.
    QPalette vermelho = DBEdit1->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        vermelho.setColor(grupo, QPalette::Text, Qt::red);
    DBEdit1->setPalette(vermelho);
    QFont rotulo = Label19->font();
    rotulo.setBold(true);
    rotulo.setPointSizeF(rotulo.pointSizeF() * 1.5);
    Label19->setFont(rotulo);
    // Beside "F5 - Abrir" and "Cancela Último".
    const int n = m_linhaTopo->indexOf(Bbtn_cancelacupom) + 1;
    m_linhaTopo->insertWidget(n, Label19);
    m_linhaTopo->insertWidget(n + 1, DBEdit1);

    Image3 = new QLabel(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setFixedSize(DBImage1->size());
    Image3->setPixmap(logoFixo(Image3->size()));
    m_linhaTopo->insertWidget(m_linhaTopo->indexOf(DBImage1), Image3);
    DBImage1->SetDataSource(nullptr);
    DBImage1->hide();
    // No document choice; "&Emitir" would do nothing here, so it is not offered.
    CBEscolha->hide();
    btnota->hide();
}

void TVenda_balcaoBrunal::FormShow() {
    // No sale of this screen yet: the last one in the table is not the cashier's change. A coupon resumed
    // as the screen shows binds it again.
    DBEdit1->SetDataSource(nullptr);
    DBEdit1->clear();
    TVenda_balcaoBrisca::FormShow();
    CBEscolha->hide();
    btnota->hide();
}

void TVenda_balcaoBrunal::comp_aposabrir() {
    TVenda_balcaoBrisca::comp_aposabrir();
    // From the new header on, the change shown is the current sale's, the one just closed until F5.
    DBEdit1->SetDataSource(wwsrc_vendas);
}

} // namespace editions
