/*
 * Adapts the standard counter-sale screen to an edition family. A set of options goes to the base
 * class at construction, and the protected constructor lets further editions pass their own
 * options and item calculation. The overridden sale steps run the base step first and then lock or
 * release the stock button. For an item line, calculaLinha uses the edition's function when there
 * is one and the standard calculation otherwise.
 */
#include "BemaVendBrisca.h"

#include "AjudaCupom.h"
#include "ValidaBRISCA.h"
#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

namespace editions {

// Editions start from this set and overwrite what differs. The name keeps them apart: "Brunal"
// gives CupomAbertoBrunal.txt, FechamentoPendenteBrunal.txt and the screen TVenda_devolBrunal. Two
// editions with the same name would share their marks of an interrupted sale.
TVenda_balcaoBrisca::Opcoes TVenda_balcaoBrisca::OpcoesDaFamilia(const QString& nome) {
    Opcoes o;
    o.titulo = QStringLiteral("Valdora - Frente de Caixa");
    o.marcaCupom = QStringLiteral("CupomAberto%1.txt").arg(nome);
    o.marcaPendente = QStringLiteral("FechamentoPendente%1.txt").arg(nome);
    o.dicaProduto = QStringLiteral("Pressione F2 e Digite uma LETRA, para fazer uma procura Automática  -  "
                                   "ENTER ou F3 = Fechamento do Cupom");
    o.dicaCliente = QStringLiteral("Pressione F2 e Digite uma LETRA, para fazer uma procura Automática  ou  "
                                   "Digite o Código do Cliente + ENTER");
    o.corEntrada = QColor(0x00, 0xFF, 0xFF);
    // Switches that are off are written out too, so a changed default in the base options does not
    // alter the family.
    o.precosPorCtrl = false;
    o.liberaCancelamento = false;
    o.consultasPorSegmento = false;
    o.quantidadePeloTotal = false;
    o.produtoDescrito = false;
    o.confirmaValoresAltos = false;
    o.perfisDeFirma = false;
    o.clienteNaAbertura = false;
    o.retomaCupomDaImpressora = false;
    o.cartao = false;
    o.filtroCaixa = false;
    o.cfopPelaForma = false;
    o.cancelaVendaAberta = false;
    o.perguntaCancelaUltimo = QStringLiteral("Cancelar Último Cupom Fiscal Emitido ou em Emissão ?");
    o.estoqueNoItem = true;
    o.precoDaTabela = true;
    o.aliquotaPorEstado = true;
    o.cupomDigitadoParaNota = true;
    o.avisaTitulosVencidos = false;
    o.vendedorDoCliente = false;
    o.descontoPulaNoMercado = true;
    o.fechamentoDaEdicao = true;
    o.tipoPagamento = false;
    o.totalizaNoFechamento = true;
    o.telaDaNota = QStringLiteral("TVenda_devol") + nome;
    // The edition's totals, in cents as the coupon printed them, without the items the printer cancelled.
    o.regrasTotal = core::RegrasTotalizaNota::brisca();
    // These three are added to the rules chosen above. An edition that assigns a new regrasTotal
    // loses them and has to set again those it wants, as Brunal does with produtosDasLinhas.
    o.regrasTotal.cabecalhoEmCentavos = true;
    o.regrasTotal.semCancelados = true;
    o.regrasTotal.produtosDasLinhas = true;
    return o;
}

TVenda_balcaoBrisca::TVenda_balcaoBrisca(QWidget* owner)
    : TVenda_balcaoBrisca(owner, QStringLiteral("TVenda_balcaoBrisca"), OpcoesDaFamilia(QStringLiteral("Brisca")),
                          {&ValidaBRISCA::CalculaItem}) {}

// The calculation is fixed for the life of the screen, since m_edicao is const. An empty Edicao,
// as Brunal passes, selects the standard line.
TVenda_balcaoBrisca::TVenda_balcaoBrisca(QWidget* owner, const QString& classe, Opcoes opcoes, Edicao edicao)
    : counter::TVenda_balcao(owner, classe, std::move(opcoes)), m_edicao(edicao) {
    const auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        return b;
    };
    SpeedButton1 = botao("SpeedButton1", QStringLiteral("Gaveta"));
    SpeedButton1->setToolTip(QStringLiteral("Abre a Gaveta"));
    // A click here leaves the keyboard in the field being typed.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    btestoque = botao("btestoque", QStringLiteral("&Estoque"));
    // Stays hidden until FormShow has read whether stock is switched on.
    btestoque->hide();
    SpeedButton2 = botao("SpeedButton2", QStringLiteral("?"));
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    btnota->setText(QStringLiteral("&Emitir"));
    DBImage1 = LogoDaFirma(this, wwsrc_parametros);
    // The side buttons beside "Sair", the logo first.
    const int sair = m_linhaTopo->indexOf(bbtn_sair);
    // Each insertion pushes "Sair" one place on: if it stands at 5, the logo takes 5, "?" 6,
    // "Gaveta" 7, "Estoque" 8, and "Sair" ends at 9. The order of the list is the order on screen.
    int n = sair;
    for (QWidget* w : std::initializer_list<QWidget*>{DBImage1, SpeedButton2, SpeedButton1, btestoque})
        m_linhaTopo->insertWidget(n++, w);
    // What the standard's closing page has beyond the edition's.
    SpeedButton6->hide();

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(btestoque, &QPushButton::clicked, this, [this] { btestoqueClick(); });
    // Once the click is over: the page comes up over the button, and the button's mouse is not the page's.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { MostraAjuda(); }); });
}

// Static, so a screen outside this family can use it as well. The image is scaled into a fixed 96
// by 48 box, so its own size does not disturb the row of buttons.
vcl::TDBImage* TVenda_balcaoBrisca::LogoDaFirma(QWidget* tela, bde::DataSource* parametros) {
    auto* logo = new vcl::TDBImage(tela);
    logo->setObjectName(QStringLiteral("DBImage1"));
    logo->SetDataSource(parametros);
    logo->SetDataField(QStringLiteral("LOGO"));
    logo->SetStretch(true);
    logo->setFixedSize(96, 48);
    return logo;
}

void TVenda_balcaoBrisca::FormShow() {
    counter::TVenda_balcao::FormShow();
    // After a tax rate error the settings are not read, and the buttons keep the visibility they
    // had.
    if (ErroAliquotas) return;
    bde::Table& ajuste = *core::T_Inicial->T_AjusteSist;
    // Opened on first need and left open.
    if (!ajuste.Active()) ajuste.Open();
    const auto ligado = [&ajuste](const char* campo) {
        // The empty check comes first, so no field is read without a row; with no settings row the
        // options count as off.
        return !ajuste.IsEmpty() && ajuste.FieldByName(QLatin1String(campo)).AsBoolean();
    };
    btestoque->setVisible(ligado("Estoque"));
    btnota->setVisible(ligado("CupomNota"));
    CBEscolha->setVisible(ligado("CupomNota"));
}

// The stock button is locked from the opening of a coupon until comp_aposfechar2 releases it.
void TVenda_balcaoBrisca::comp_aposabrir() {
    counter::TVenda_balcao::comp_aposabrir();
    btestoque->setEnabled(false);
}

// Locks again after an item, so the state does not depend on comp_aposabrir having run before.
void TVenda_balcaoBrisca::comp_aposregistra() {
    counter::TVenda_balcao::comp_aposregistra();
    btestoque->setEnabled(false);
}

// The first closing step does not end the lock.
void TVenda_balcaoBrisca::comp_aposfechar1() {
    counter::TVenda_balcao::comp_aposfechar1();
    btestoque->setEnabled(false);
}

// The one step in this class that enables the stock button. Whether it can be seen is still
// decided in FormShow.
void TVenda_balcaoBrisca::comp_aposfechar2() {
    counter::TVenda_balcao::comp_aposfechar2();
    btestoque->setEnabled(true);
}

void TVenda_balcaoBrisca::MostraAjuda() {
    // The empty name matches any name, so the type alone decides. The search stops at direct
    // children, which leaves out a help page belonging to a screen nested in this one.
    auto* ajuda = findChild<TFAjuda*>(QString(), Qt::FindDirectChildrenOnly);
    if (!ajuda) ajuda = new TFAjuda(this);
    ajuda->ShowModal();
}

// tributo may be null. With an edition function it reports whether this calculation moved the tax
// table onto the product's row; otherwise the base class sets it.
void TVenda_balcaoBrisca::calculaLinha(bool* tributo) {
    if (!m_edicao.calculaItem) {
        counter::TVenda_balcao::calculaLinha(tributo);
        return;
    }
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& trib = *Tbl_trib;
    const QString codigo = wwtbl_venditem->FieldByName(QStringLiteral("COD_PRODUTO")).AsString();
    // Looks at the row current when it is called, so it can be asked before and after the
    // calculation. An inactive or empty table answers no before its field is read.
    const auto noProduto = [&] {
        return trib.Active() && !trib.IsEmpty() &&
               trib.FieldByName(QStringLiteral("COD_PROD")).AsString() == codigo;
    };
    // Must be taken before the calculation, which may move the cursor. With the table on product A
    // and a line for B, this is false and the later test true, so tributo becomes true; a second
    // line for B finds the row already there and gives false.
    const bool antes = noProduto();
    // Computes ICMS and IPI whatever the switches; no FUNRURAL on a coupon.
    m_edicao.calculaItem(*wwtbl_venditem, trib, *f.Clientes, *f.wwtbl_parametros, *f.wwTbl_forn,
                         QStringLiteral("Sim"), QStringLiteral("Nao"), QStringLiteral("Sim"));
    // Moved onto the product's row now: the line read it (a failed search leaves the cursor where it was).
    if (tributo) *tributo = !antes && noProduto();
}

} // namespace editions
