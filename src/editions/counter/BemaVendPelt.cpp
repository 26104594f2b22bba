/*
 * Turns the standard counter-sale screen into an edition of its own by choosing options,
 * retouching widgets and adding a few more. OpcoesPelt supplies the options to the base
 * constructor; the constructor here then relabels, hides and inserts widgets. FormShow and the
 * comp_apos steps run the base step first and set their own states after it, so this screen's
 * settings are the ones that stand. Panel8 is built hidden, and eventFilter shows and hides it as
 * the focus enters and leaves the payment form field.
 */
#include "BemaVendPelt.h"

#include "BemaVendBrisca.h"

#include "platform/bde/DataSource.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/win/Paths.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace editions {

TVenda_balcaoPelt::Opcoes TVenda_balcaoPelt::OpcoesPelt() {
    // The family A's screen (none of the standard's extras, the stock per item, the tax row of the customer's
    // state, its own marks) with the standard's arithmetic and totals, and the Pelt's ways.
    Opcoes o = TVenda_balcaoBrisca::OpcoesDaFamilia(QStringLiteral("Pelt"));
    // A default-constructed set, used only as the source of regrasTotal and telaDaNota: the family
    // call has already filled o, so these two are copied back over the family's values.
    const Opcoes padrao;
    o.titulo = QStringLiteral("Venda Balcão - Bematech");
    o.dicaProduto = QStringLiteral("Pressione F2 e Digite uma LETRA, para fazer uma procura Automática  -  "
                                   "Somente ENTER = Fechamento do Cupom");
    o.regrasTotal = padrao.regrasTotal;
    o.cupomDigitadoParaNota = false;
    o.telaDaNota = padrao.telaDaNota;
    o.descontoPulaNoMercado = false;
    o.fechamentoDaEdicao = false;
    o.totalizaNoFechamento = false;
    o.controleSemSalto = true;
    o.abrePorF5 = false;
    o.abrirDuranteCupom = true;
    o.ajustesDaEntrada = false;
    o.aliquotaSemReducao = true;
    o.atualizaAoMostrar = true;
    o.fechaSemAliquotas = true;
    o.prefixoVendedor = QStringLiteral("Vend.:");
    o.titulosComoAcrescimo = true;
    o.gaveta = false;
    o.fechamentoSimples = true;
    o.arquivosSempre = true;
    o.vendasDoDiaDatado = false;
    return o;
}

// OpcoesPelt is static, so it can run before the base is built. The buttons, fields and grid
// retouched below are the base's and can be touched only once its constructor has returned.
TVenda_balcaoPelt::TVenda_balcaoPelt(QWidget* owner)
    : counter::TVenda_balcao(owner, QStringLiteral("TVenda_balcaoPelt"), OpcoesPelt()) {
    Bbtn_abrir->setText(QStringLiteral("&Abrir"));
    Bbtn_abrir->setToolTip(QStringLiteral("Inicia Venda"));
    Bbtn_cancelacupom->setToolTip(QStringLiteral("Cancela Atual/Último Cupom Fiscal Emitido"));
    Edit_Produto->setToolTip(QStringLiteral("Acessa Tabela de Produtos\nF2 - Busca Automática"));
    wwDBGrid1->SetColumns({{QStringLiteral("SEQ_PRODUTO"), QStringLiteral("Seq"), 4},
                           {QStringLiteral("COD_PRODUTO"), QStringLiteral("Código"), 14},
                           {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 14},
                           {QStringLiteral("VL_UNITARIO"), QStringLiteral("Valor Unitário"), 16},
                           {QStringLiteral("VL_TOTAL"), QStringLiteral("Total"), 14},
                           // The items the printer cancelled stay in the sale, out of its total.
                           {QStringLiteral("EDITA"), QStringLiteral("Canc."), 5}});
    // No coupon-to-nota, vehicle or previous-page commands on this screen.
    SpeedButton6->hide();
    btnota->hide();
    CBEscolha->hide();

    DBImage1 = TVenda_balcaoBrisca::LogoDaFirma(this, wwsrc_parametros);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    // Whatever the size of the picture, it is stretched to this box without keeping its
    // proportions: a square one comes out twice as wide as high.
    Image2->setFixedSize(96, 48);
    Image2->setScaledContents(true);
    // The index is taken once and used twice, so the second insertion pushes the first to the
    // right. With bbtn_sair at 5, the row ends as DBImage1 at 5, Image2 at 6 and bbtn_sair at 7.
    const int sair = m_linhaTopo->indexOf(bbtn_sair);
    m_linhaTopo->insertWidget(sair, Image2);
    m_linhaTopo->insertWidget(sair, DBImage1);

    // A child of the same page as the payment field, because eventFilter places it in that page's
    // coordinates.
    Panel8 = new QFrame(wwDBLCD_formapagto->parentWidget());
    Panel8->setObjectName(QStringLiteral("Panel8"));
    Panel8->setFrameShape(QFrame::StyledPanel);
    auto* ajuda = new QVBoxLayout(Panel8);
    for (const char* linha : {"01 - A Prazo (30 Dias)", "02 - A Prazo (ENT/30)", "03 - A Prazo (ENT/30/60)",
                              "04 - A Prazo (ENT/30/60/90)", "05 - A Prazo (ENT/30/60/90/120)",
                              "06 - A Prazo (15/30)", "07 - A Prazo (30/60)", "08 - A Prazo (30/60/90)",
                              "09 - A Prazo (30/60/90/120)", "10 - A Prazo (30/60/90/120/150)"})
        ajuda->addWidget(new QLabel(QLatin1String(linha), Panel8));
    // Over the page's free right side, outside its layout: showing it moves nothing the cashier reads.
    Panel8->setAutoFillBackground(true);
    Panel8->hide();
    wwDBLCD_formapagto->installEventFilter(this);
}

// The event is only watched, never consumed: it goes on to the base filter in every case, and the
// base's answer is returned.
bool TVenda_balcaoPelt::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == wwDBLCD_formapagto) {
        if (evento->type() == QEvent::FocusIn) {
            // The size has to be settled before the move, which reads the panel's width. On a page
            // 800 wide with a panel of 260, x is 800 - 260 - 12 = 528, leaving 12 pixels free at
            // the right edge.
            Panel8->adjustSize();
            const QWidget* pagina = Panel8->parentWidget();
            Panel8->move(pagina->width() - Panel8->width() - 12, DBEdit_DescPerc->y());
            Panel8->raise();
            Panel8->show();
        }
        if (evento->type() == QEvent::FocusOut) Panel8->hide();
    }
    return counter::TVenda_balcao::eventFilter(alvo, evento);
}

void TVenda_balcaoPelt::FormShow() {
    counter::TVenda_balcao::FormShow();
    // With the rates in error, the show ends with what the base did, and the steps below are
    // skipped.
    if (ErroAliquotas) return;
    // A missing picture shows none.
    Image2->setPixmap(QPixmap(win::programFolder() + QStringLiteral("/Imagens/qv.bmp")));
    btnota->hide();
    CBEscolha->hide();
}

void TVenda_balcaoPelt::comp_aposabrir() {
    counter::TVenda_balcao::comp_aposabrir();
    // Set after the base step, so that leaving and "Abrir" stay enabled whatever that step did to
    // them.
    bbtn_sair->setEnabled(true);
    Bbtn_abrir->setEnabled(true);
}

void TVenda_balcaoPelt::comp_aposfechar1() {
    counter::TVenda_balcao::comp_aposfechar1();
    Edit_Produto->setEnabled(false);
    Cliente1->clear();
    LabelCliente->clear();
}

void TVenda_balcaoPelt::comp_aposfechar2() {
    counter::TVenda_balcao::comp_aposfechar2();
    Edit_Produto->setEnabled(false);
    DBEdit_troco->setEnabled(false);
}

} // namespace editions
