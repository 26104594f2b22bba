#include "UranoVend.h"

#include "ValidacUrano.h"
#include "core/Auto0000.h"
#include "counter/BemaVendRotinas.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/ecf/Imp32.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/win/CodePage.h"
#include "printers/Impfisc.h"
#include "printers/tools/ConfUrano.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <cmath>

namespace editions {

namespace urano {

ecf::Imp32& imp() {
    return printer_tools::Imp32DoPrograma();
}

QByteArray bytes(const QString& texto) {
    return win::toWestern(texto);
}

// An amount as the library takes it: whole cents in plain digits (1250 for 12,50).
QByteArray centavos(double valor) {
    return QByteArray::number(qint64(std::llround(valor * 100)));
}

// True for 0; any other code is shown in the library's error box.
bool aceito(int retorno) {
    if (retorno == 0) return true;
    printers::MostraErroUrano(retorno);
    return false;
}

// The closing steps taken by the printer, one letter each.
constexpr QChar kDesconto = QLatin1Char('D');
constexpr QChar kAcrescimo = QLatin1Char('A');
constexpr QChar kPagamento = QLatin1Char('P');
constexpr QChar kMensagem = QLatin1Char('M');
constexpr QChar kFinaliza = QLatin1Char('F');
const QString kMarcaPassos = QStringLiteral("FechamentoUranoPassos.txt");

} // namespace urano

using namespace urano;

// ---------------------------------------------------------------- the printer's registers

bool LeituraUrano::registrador(const char* codigo, int& numero, int* erro, QString* lido) {
    QByteArray resposta = QByteArray("valor inicial").leftJustified(255, ' ');
    const int r = imp().LeRegistradores(codigo, resposta);
    if (erro) *erro = r;
    if (r != 0) return false;
    const QString digitos = win::fromWestern(resposta).mid(15, 6);
    if (lido) *lido = digitos;
    bool ok = false;
    numero = digitos.trimmed().toInt(&ok);
    return ok;
}

bool LeituraUrano::numeroCupom(QString& coo) {
    int n = 0;
    if (!registrador("18", n)) return false;
    coo = QString::number(n);
    return true;
}

bool LeituraUrano::cupomAberto(bool& aberto) {
    int comecado = 0;
    int terminado = 0;
    if (!registrador("18", comecado) || !registrador("40", terminado)) return false;
    aberto = comecado != terminado;
    return true;
}

// ---------------------------------------------------------------- the screen

TVenda_Urano::Opcoes TVenda_Urano::OpcoesUrano() {
    Opcoes o = OpcoesDaFamilia(QStringLiteral("Urano"));
    o.regrasTotal = core::RegrasTotalizaNota::urano();
    o.regrasTotal.cabecalhoEmCentavos = true;
    o.regrasTotal.semCancelados = true;
    o.regrasTotal.produtosDasLinhas = true;
    o.totalPelaBalanca = false;
    o.etiquetasDeBalanca = false;
    o.zerosNoProduto = false;
    o.quantidadeUrano = true;
    o.medidasNovas = true;
    o.consultaClientes = QStringLiteral("TF_ConsClientes2");
    // The coupon picked in the standard's search and the standard nota screen.
    o.cupomDigitadoParaNota = false;
    o.telaDaNota = QStringLiteral("TVenda_devol");
    return o;
}

TVenda_Urano::TVenda_Urano(QWidget* owner)
    : TVenda_balcaoBrisca(owner, QStringLiteral("TVenda_Urano"), OpcoesUrano(),
                          {&ValidacUrano::CalculaItemSemImpostos}) {
    Automatico->setText(QStringLiteral(" Registro Automático "));
    // Its product lookup is a search window of its own.
    Edit_Produto->SetCaption(QStringLiteral("Consulta P&rodutos"));
    Edit_Produto->SetSelected({QStringLiteral("CODIGO\t20"), QStringLiteral("NOME\t50"),
                               QStringLiteral("PRECO_VEND\t10"), QStringLiteral("SALDO_ATU\t10")});
    SpeedButton1->setToolTip({});
}

void TVenda_Urano::FormShow() {
    TVenda_balcaoBrisca::FormShow();
    wwtbl_venditem->FieldByName(QStringLiteral("VL_TOTAL")).DisplayFormat = QStringLiteral("##,###,##0.000");
}

// The port by IF_PORTA, never closed by this screen; no tax rates are read, so nothing makes the screen
// unusable.
bool TVenda_Urano::preparaImpressora() {
    bde::Field& porta = core::T_Inicial->wwtbl_parametros->FieldByName(QStringLiteral("IF_PORTA"));
    if (!porta.IsNull()) {
        const int n = porta.AsInteger();
        if (n == 0 || n == 1) imp().IniciaImpressora(n == 0 ? "COM1" : "COM2");
    }
    return true;
}

TVenda_Urano::AberturaNaImpressora TVenda_Urano::abreCupomNaImpressora() {
    AberturaNaImpressora r;
    counter::MarcaAberturaCupom(m_leitura, m_opcoes.marcaCupom);
    if (!aceito(imp().ImprimeCabecalho())) {
        // Refused with no coupon open (no paper, a reading under way): no sale may be made under a number
        // the printer never gave. A coupon already open goes on.
        bool aberto = false;
        if (!m_leitura.cupomAberto(aberto) || !aberto) return r;
    }
    int ultimo = 0;
    int erro = 0;
    QString lido;
    if (!LeituraUrano::registrador("40", ultimo, &erro, &lido)) {
        if (erro != 0)
            printers::MostraErroUrano(erro);
        else
            vcl::MessageDlg(QStringLiteral("'%1' não é um valor inteiro válido.").arg(lido), vcl::mtError,
                            vcl::mbOK);
        return r;
    }
    r.resultado = AberturaNaImpressora::Aberto;
    r.coo = QString::number(ultimo + 1);
    return r;
}

void TVenda_Urano::calculaLinha(bool* tributo) {
    TVenda_balcaoBrisca::calculaLinha(tributo);
    bde::Field& produtos = wwtbl_venditem->FieldByName(QStringLiteral("VL_TTPROD"));
    produtos.SetAsFloat(counter::ArredondaTotalItem(produtos.AsFloat(), QString()));
}

// The printer's tax code is the product's first tax row's COD_STRIB (any state). A product without one
// sends nothing: another product's code would put it under another rate.
QString TVenda_Urano::codigoAliquota(const QString& codigo, bool) {
    bde::Table& trib = *Tbl_trib;
    if (!trib.Locate(QStringLiteral("COD_PROD"), {codigo})) return {};
    return trib.FieldByName(QStringLiteral("COD_STRIB")).AsString().trimmed().left(2);
}

bool TVenda_Urano::vendeItemNaImpressora(const QString& codigo, const QString& aliquota) {
    const bde::Table& it = *wwtbl_venditem;
    bde::Table& produto = *wwtbl_produto;
    if (produto.FieldByName(QStringLiteral("CODIGO")).AsString() != codigo)
        produto.Locate(QStringLiteral("CODIGO"), {codigo});
    const int r = imp().VendaItem(
        bytes(codigo), bytes(produto.FieldByName(QStringLiteral("NOME")).AsString()),
        bytes(counter::QuantidadeUrano(it.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat())),
        centavos(it.FieldByName(QStringLiteral("VL_UNITARIO")).AsFloat()), bytes(aliquota),
        bytes(produto.FieldByName(QStringLiteral("UNIDADE")).AsString()), "0");
    return aceito(r);
}

void TVenda_Urano::BBtn_cancelaUltClick() {
    // "Cancela Último" is off while the coupon is open: the item goes with the whole coupon, once closed.
    vcl::MessageDlg(
        QStringLiteral("A impressora Urano não cancela itens: o item continua no cupom e na venda. "
                       "Para desfazê-lo, finalize o cupom e depois cancele-o com \"Cancela "
                       "Último\"."),
        vcl::mtWarning, vcl::mbOK);
    focaProduto();
}

// Only the sale's own coupon: the library cancels whatever coupon the printer has last, and the tables follow
// only when it did.
bool TVenda_Urano::cancelaCupomNaImpressora() {
    const QString nota = wwtbl_vendas->IsEmpty()
                             ? QString()
                             : wwtbl_vendas->FieldByName(QStringLiteral("NRO_NOTA")).AsString().trimmed();
    int ultimo = 0;
    if (!nota.isEmpty() && m_leitura.numero(ultimo) && ultimo != nota.toInt()) {
        vcl::MessageDlg(QStringLiteral("O último documento da impressora (%1) não é o Cupom %2: nada foi "
                                       "cancelado.")
                            .arg(QString::number(ultimo).rightJustified(6, QLatin1Char('0')), nota),
                        vcl::mtWarning, vcl::mbOK);
        return false;
    }
    const bool cancelado = aceito(imp().CancelaCupom(""));
    aceito(imp().AvancoLinha(0, 6));
    if (cancelado) counter::ApagaMarca(kMarcaPassos);
    return cancelado;
}

// ---------------------------------------------------------------- the closing

QString TVenda_Urano::passosFeitos(int controle) const {
    const std::optional<QStringList> linhas = counter::LeMarca(kMarcaPassos);
    if (!linhas || linhas->value(0).trimmed().toInt() != controle) return {};
    return linhas->value(1).trimmed();
}

void TVenda_Urano::anotaPasso(int controle, QChar passo) {
    counter::GravaMarca(kMarcaPassos, {QString::number(controle), passosFeitos(controle) + passo});
}

QString TVenda_Urano::MensagemFechamento(bool aPrazo) {
    linhaCupom(20);
    const QString bloco = QStringLiteral("Nome....: ") + linhaCupom(1) + QStringLiteral(" Endereco: ") +
                          linhaCupom(2) + QStringLiteral("Cidade..: ") + linhaCupom(3) + QStringLiteral(" UF:") +
                          linhaCupom(4) + QStringLiteral(" CEP:") + linhaCupom(5) + QStringLiteral("CPF/CGC.: ") +
                          linhaCupom(6);
    if (!aPrazo) return (temClienteCupom() ? bloco : QString()) + linhaCupom(7) + MensagemCupom;
    QString parcelas;
    bde::Table& contas = *wwtbl_ctasreceber;
    int k = 0;
    for (contas.First(); !contas.Eof() && k < 6; contas.Next(), ++k) {
        if (k == 0 || k == 3) parcelas += QStringLiteral("Venc.:");
        parcelas += QLatin1Char(' ') + contas.FieldByName(QStringLiteral("VENCTO")).AsDate().toString("dd/MM") +
                    QLatin1Char(' ') +
                    rtl::FormatFloat(QStringLiteral("###0.00"), contas.FieldByName(QStringLiteral("VALOR")).AsFloat())
                        .rightJustified(7);
    }
    return bloco + QStringLiteral("Pgto: ") + nomeFormaPagamento().leftJustified(33, QLatin1Char(' '), true) +
           linhaCupom(7).left(9) + parcelas + counter::kAssinaturaCupom;
}

bool TVenda_Urano::DialogoFechamento(QChar, double, double valorPago) {
    bde::Table& venda = *wwtbl_vendas;
    bde::Table& contas = *wwtbl_ctasreceber;
    if (!contas.Active()) contas.Open();
    contas.CheckBrowseMode();
    // The at-sight form's one title, dropped once the coupon ends, is a cash sale.
    const bool aPrazo = !contas.IsEmpty() &&
                        venda.FieldByName(QStringLiteral("FPAGTO")).AsString() != QLatin1String("000000");
    const int controle = venda.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    const QString feitos = passosFeitos(controle);
    // Each step once: a step the printer took is not sent again by a retry, here or after a restart.
    const auto passo = [&](QChar letra, const std::function<int()>& chamada) {
        if (feitos.contains(letra)) return true;
        if (!aceito(chamada())) return false;
        anotaPasso(controle, letra);
        return true;
    };
    const double desconto = venda.FieldByName(QStringLiteral("VL_DESC")).AsFloat();
    const double acrescimo = venda.FieldByName(QStringLiteral("VLR_ACRE")).AsFloat();
    if (std::llround(desconto * 100) != 0)
        passo(kDesconto, [&] { return imp().DescontoItem("0", "Desconto", centavos(desconto)); });
    if (std::llround(acrescimo * 100) != 0)
        passo(kAcrescimo, [&] { return imp().AcrescSubTotal("0", "Acrescimo", centavos(acrescimo)); });
    // A credit sale pays the coupon's total: the printer ends no coupon paid short.
    const double pago = aPrazo ? venda.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat() : valorPago;
    bde::Table& formas = *core::T_Inicial->wwtbl_Fpagto;
    if (!formas.Active()) formas.Open();
    const QString codigoForma = venda.FieldByName(QStringLiteral("FPAGTO")).AsString().trimmed();
    QString forma = codigoForma.isEmpty()
                        ? QString()
                        : formas.Lookup(QStringLiteral("CODIGO"), {codigoForma}, QStringLiteral("NOME")).toString();
    if (forma.trimmed().isEmpty()) forma = QStringLiteral("A Vista");
    passo(kPagamento, [&] { return imp().Pagamento(bytes(forma), centavos(pago)); });
    passo(kMensagem, [&] { return imp().MensagemPromocional("0", bytes(MensagemFechamento(aPrazo).left(254))); });
    const bool fechou = passo(kFinaliza, [] { return imp().FinalizaVenda("0", ""); });
    if (fechou) {
        counter::ApagaMarca(kMarcaPassos);
        if (aPrazo && ajusteLigado("EmiteParc")) emiteRecibos();
    }
    aceito(imp().AvancoLinha(0, 6));
    return fechou;
}

void TVenda_Urano::emiteRecibos() {
    for (const QString& texto : TextosParcelas()) {
        if (!aceito(imp().IniciaCupomNFiscal())) continue;
        aceito(imp().ImprimeLinhaNFiscal(bytes(texto.left(499))));
        aceito(imp().FimCupomNFiscal());
    }
}

} // namespace editions
