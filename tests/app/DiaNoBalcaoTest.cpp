// A day at the counter on each fiscal printer model, through the real program's windows, on a new shop set
// up through its own registers; then the sales tables, the cash book and the receivables are checked
// against the printer's memory and paper roll.
#include "LivrosDaLoja.h"
#include "support/FormDriver.h"
#include "support/Loja.h"
#include "support/TestRoot.h"
#include "support/conferencia/ConfereDia.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>

namespace {

using testsupport::Balcao;
using testsupport::Operador;
using testsupport::Programa;

// The product that a lookup or the register put into the product field, sold as a cashier goes on: its
// code checked, the price proposed taken, the quantity typed and the item registered.
void VendeOProdutoDoCampo(Programa& p, Operador& op, Balcao& balcao, const QString& codigo,
                          const QString& quantidade, int itens, const QString& origem) {
    if (!op.foco(QStringLiteral("Edit_Produto"))) return;
    if (p.texto(QStringLiteral("Edit_Produto")) != codigo)
        op.nota(QStringLiteral("%1 devolveu \"%2\" ao campo do produto")
                    .arg(origem, p.texto(QStringLiteral("Edit_Produto"))));
    op.teclas(QStringLiteral("{Enter}"));
    if (op.foco(QStringLiteral("EditVlr"))) op.teclas(QStringLiteral("{Enter}"));
    if (op.foco(QStringLiteral("Edit1"))) op.teclas(quantidade + QStringLiteral("{Enter}"));
    if (op.foco(QStringLiteral("Bbtn_registra"))) op.teclas(QStringLiteral("{Enter}"));
    op.foco(QStringLiteral("Edit_Produto"));
    if (balcao.itensNaTela() != itens)
        op.nota(QStringLiteral("o produto que %1 devolveu não entrou no cupom").arg(origem));
}

const QString kFirma = QStringLiteral("LOJA MODELO LTDA");
const QString kUsuario = QStringLiteral("CAIXA");
const QString kSenha = QStringLiteral("1234");

// The models the test command runs (one test entry each, so that ctest -j spreads them); all the others
// run when VALDORA_DIA_COMPLETO is set (README).
const QStringList kModelosDaBateria = {QStringLiteral("Bematech 2100"), QStringLiteral("Bematech"),
                                       QStringLiteral("Epson"), QStringLiteral("Sweda ST120")};

const QStringList kSemCancelamentoDeItem = {QStringLiteral("Sweda"), QStringLiteral("Yanco"),
                                            QStringLiteral("Urano")};

// Models whose day does not agree yet, with the step (and words) where their first difference is
// expected; empty: anywhere. The day still runs and prints what differs, but a first difference anywhere
// else fails, and a listed model that agrees says so, to be taken off the list.
const QMap<QString, QString> kFalhasEsperadas = {
    {QStringLiteral("Schalter3.xx"), QString()},
};

// A model's name as a test's: no spaces.
std::string NomeDoModelo(const ::testing::TestParamInfo<QString>& i) {
    return QString(i.param).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
}

// The shop set up once, through the program, and copied for each model's day. Its printer and the printer's
// port, COM1, are chosen at the first start; each day then names its own model in the parameters, the port
// kept.
const testsupport::LojaPreparada& LojaModelo() {
    static const testsupport::LojaPreparada loja(
        kFirma, kUsuario, kSenha,
        [](const QString& raiz) {
            // The installation lets the first user set prices, and has the Yanco printer's program.
            QFile ini(raiz + QStringLiteral("/c/Sistema/valdora.ini"));
            if (ini.open(QIODevice::WriteOnly))
                ini.write("[Acesso]\nUsuariosPrivilegiados=" + kUsuario.toLatin1() +
                          "\n[Programas]\nYanco=" + QByteArray(VALDORA_Y8000) + "\n");
        },
        {}, kModelosDaBateria.first(), QStringLiteral("COM1"));
    return loja;
}

class DiaNoBalcaoTest : public ::testing::TestWithParam<QString> {
protected:
    // The models the test command runs; the others only with VALDORA_DIA_COMPLETO.
    virtual bool naBateria(const QString& modelo) const { return bateria().contains(modelo); }
    void SetUp() override {
        const bool completo = qEnvironmentVariableIsSet("VALDORA_DIA_COMPLETO");
        if (!completo && !naBateria(GetParam()))
            GTEST_SKIP() << "modelo da bateria longa (VALDORA_DIA_COMPLETO=1)";
        ASSERT_TRUE(LojaModelo().problemas().isEmpty()) << LojaModelo().problemas().join('\n').toStdString();
        ASSERT_TRUE(testsupport::CopiaPasta(LojaModelo().raiz(), m_dir.path()));
        // The Urano models read their rates from a file the installer keeps by hand: the printer's own.
        if (GetParam().startsWith(QLatin1String("Urano"))) {
            QFile aliquotas(m_dir.path() + QStringLiteral("/c/Sistema/Aliquotas.txt"));
            ASSERT_TRUE(aliquotas.open(QIODevice::WriteOnly));
            aliquotas.write("18,00\r\n12,00\r\n07,00\r\n25,00\r\n");
        }
        // VALDORA_TESTE_GUARDA keeps the day's folder, to look at after a failure.
        if (qEnvironmentVariableIsSet("VALDORA_TESTE_GUARDA")) {
            m_dir.setAutoRemove(false);
            std::cout << "pasta do dia: " << m_dir.path().toStdString() << std::endl;
        }
    }

    // Starts the program on this day's root and logs in.
    std::unique_ptr<Programa> inicia(Operador*& op) {
        auto p = std::make_unique<Programa>(QStringLiteral(VALDORA_EXE), QStringLiteral(VALDORA_PLUGINS),
                                            m_dir.path());
        QString erro;
        if (!p->inicia(&erro)) m_problemas << erro;
        m_operadores.push_back(std::make_unique<Operador>(*p));
        op = m_operadores.back().get();
        // The pictures of each model in a folder of its own.
        if (const QString fotos = qEnvironmentVariable("VALDORA_TESTE_FOTOS"); !fotos.isEmpty()) {
            op->pastaFotos =
                fotos + QLatin1Char('/') + QString(GetParam()).replace(QLatin1Char(' '), QLatin1Char('_'));
            QDir().mkpath(op->pastaFotos);
        }
        testsupport::Entra(*op, kUsuario, kSenha);
        return p;
    }
    QStringList problemas() const {
        QStringList r = m_problemas;
        for (const auto& op : m_operadores)
            r << op->problemas;
        return r;
    }

    // The models the test command runs; the others only in the long battery.
    virtual const QStringList& bateria() const { return kModelosDaBateria; }

    // The program killed with a coupon open on the screen `tela`, started again and the screen opened: the
    // coupon resumes with its number, the focus on the product.
    bool retomaDepoisDaQueda(std::unique_ptr<Programa>& p, Operador*& op, Balcao& balcao, const QString& tela) {
        const QString cupom = balcao.cupomNaTela();
        p->mata();
        p = inicia(op);
        op->etapa = QStringLiteral("volta depois da queda");
        Balcao depois(*op, tela);
        if (!depois.abreTela(QStringLiteral("Edit_Produto"))) return false;
        if (depois.cupomNaTela() != cupom)
            op->nota(QStringLiteral("depois da queda a tela mostra \"%1\", o cupom era \"%2\"")
                         .arg(depois.cupomNaTela(), cupom));
        return true;
    }

    // The program left, its errors kept, and the day checked against the printer on COM1.
    conferencia::Resultado saiEConfere(Programa& p, Operador& op) {
        op.semCaixas();
        testsupport::SaiDoPrograma(op);
        m_problemas << p.erros();
        return conferencia::ConfereDia(m_dir.path(), QStringLiteral("COM1"), QString());
    }
    // The readings X and Z, the program left, and the day checked against the printer: what differs and what
    // the people at the screens met; the roll read into `bobina` when given.
    QStringList fechaODia(Programa& p, Operador& op, conferencia::Bobina* bobina = nullptr) {
        op.etapa = QStringLiteral("leituras");
        testsupport::LeituraX(op);
        testsupport::ReducaoZ(op);
        testsupport::SaiDoPrograma(op);
        m_problemas << p.erros();
        const conferencia::Resultado r =
            conferencia::ConfereDia(m_dir.path(), QStringLiteral("COM1"), QString());
        QStringList tudo = problemas() + r.diferencas;
        if (r.bobina.reducoesZ != 1) tudo << QStringLiteral("a bobina tem %1 reduções Z").arg(r.bobina.reducoesZ);
        if (r.bobina.leiturasX != 1) tudo << QStringLiteral("a bobina tem %1 leituras X").arg(r.bobina.leiturasX);
        if (bobina) *bobina = r.bobina;
        return tudo;
    }

    // The owner chooses the printer, allows negative stock and names the edition `edicao`; the program is
    // left.
    void escolheEdicao(Operador*& op, const QString& edicao) {
        auto p = inicia(op);
        op->etapa = QStringLiteral("impressora, estoque negativo e edição");
        testsupport::EscolheImpressora(*op, GetParam());
        testsupport::PermiteEstoqueNegativo(*op);
        testsupport::EscolheEdicao(*op, edicao);
        testsupport::SaiDoPrograma(*op);
    }
    // A coupon of 123 x 1 open on the screen `tela` when the program is killed; started again, the sale goes
    // on with 456 x 2, is closed and the screen left.
    void quedaComCupomAberto(std::unique_ptr<Programa>& p, Operador*& op, Balcao& balcao,
                             const QString& tela) {
        op->etapa = QStringLiteral("queda com o cupom aberto");
        balcao.abreCupom();
        balcao.item(QStringLiteral("123"), QStringLiteral("1"));
        if (!retomaDepoisDaQueda(p, op, balcao, tela)) return;
        Balcao depois(*op, tela);
        depois.item(QStringLiteral("456"), QStringLiteral("2"));
        depois.fecha({});
        depois.sai();
    }
    // The caption of the open screen `tela`, noted when it is not `esperado`.
    static void confereTitulo(Programa& p, Operador& op, const QString& tela, const QString& esperado) {
        QString titulo;
        for (const QJsonValue& t : p.estado().value(QStringLiteral("telas")).toArray())
            if (t.toObject().value(QStringLiteral("nome")).toString() == tela)
                titulo = t.toObject().value(QStringLiteral("titulo")).toString();
        if (titulo != esperado) op.nota(QStringLiteral("o título da tela é \"%1\"").arg(titulo));
    }
    // The stock on hand of the shop's products 123, 321, 456, 654 and 789 ("codigo saldo", in code order)
    // against `esperados`: what differs, or nothing.
    QStringList confereEstoques(const QStringList& esperados) const {
        const QStringList saldos = conferencia::Consulta(
            m_dir.path(),
            QStringLiteral("SELECT CODIGO, SALDO_ATU FROM ACADPROD WHERE CODIGO IN "
                           "('000123', '000456', '000789', '000654', '000321') ORDER BY CODIGO"));
        if (saldos == esperados) return {};
        return {QStringLiteral("estoques %1, esperados %2")
                    .arg(saldos.join(QLatin1String(", ")), esperados.join(QLatin1String(", ")))};
    }

    QTemporaryDir m_dir;
    QStringList m_problemas;
    std::vector<std::unique_ptr<Operador>> m_operadores;
};

// In a shop weighing on a Toledo scale, its printer on the port chosen at the first start: cash with change,
// an item weighed by the scale's label, a discount, credit in three installments with a customer, an item
// cancelled, a coupon cancelled, a quantity of 0, the program killed between two items and started again,
// the readings X and Z with the mapa resumo: the tables, the cash book and the receivables agree with the
// printer, and the weighed items are rounded as the scale rounds them.
TEST_P(DiaNoBalcaoTest, UmDiaDeVendasConfereComAImpressora) {
    const QString modelo = GetParam();
    Operador* op = nullptr;
    {
        // The owner chooses the printer and the scale; the program reads them at its next start.
        auto p = inicia(op);
        op->etapa = QStringLiteral("escolha da impressora e da balança");
        testsupport::EscolheImpressora(*op, modelo);
        testsupport::EscolheBalanca(*op, QStringLiteral("Toledo"));
        testsupport::SaiDoPrograma(*op);
    }
    auto p = inicia(op);
    Balcao balcao(*op);
    if (balcao.abreTela()) {
        // Cash with change.
        op->etapa = QStringLiteral("venda à vista com troco");
        balcao.abreCupom();
        balcao.item(QStringLiteral("123"), QStringLiteral("2"));
        balcao.item(QStringLiteral("456"), QStringLiteral("1"));
        balcao.fecha({.pago = QStringLiteral("60")});
        // The scale's label: product 000789, 1,250 kg at 32,90; the quantity comes from it.
        op->etapa = QStringLiteral("item pesado");
        balcao.abreCupom();
        balcao.item(QStringLiteral("2000789012505"), QString());
        balcao.fecha({.pago = QStringLiteral("50")});
        // A discount of 10 % on 25,88. The Urano's and the Yanco's closings carry none: the screen refuses
        // it, puts the cursor in "Desconto %", and that sale goes without.
        op->etapa = QStringLiteral("venda com desconto");
        balcao.abreCupom();
        balcao.item(QStringLiteral("123"), QStringLiteral("1"));
        const bool semAjuste = modelo == QLatin1String("Urano") || modelo == QLatin1String("Yanco");
        balcao.fecha({.descontoPerc = QStringLiteral("10"),
                      .pago = QStringLiteral("30"),
                      .recusaDesconto = semAjuste ? QStringLiteral("não registra desconto") : QString()});
        // Credit in three installments, with the customer.
        op->etapa = QStringLiteral("venda a prazo");
        balcao.abreCupom();
        balcao.item(QStringLiteral("789"), QStringLiteral("1,250"));
        balcao.item(QStringLiteral("654"), QStringLiteral("2"));
        balcao.fecha({.cliente = QStringLiteral("1"), .formaPagamento = QStringLiteral("3")});
        // An item cancelled.
        op->etapa = QStringLiteral("item cancelado");
        balcao.abreCupom();
        balcao.item(QStringLiteral("321"), QStringLiteral("1"));
        balcao.item(QStringLiteral("456"), QStringLiteral("3"));
        balcao.item(QStringLiteral("123"), QStringLiteral("1"));
        // The last one: some printers cancel no other; the older Sweda, the Yanco and the Urano none at all,
        // and say so.
        if (kSemCancelamentoDeItem.contains(modelo))
            balcao.cancelaItem(3, QStringLiteral("Não Permite Cancelamento"));
        else
            balcao.cancelaItem(3);
        balcao.fecha({.pago = QStringLiteral("50")});
        // A coupon cancelled.
        op->etapa = QStringLiteral("cupom cancelado");
        balcao.abreCupom();
        balcao.item(QStringLiteral("654"), QStringLiteral("1"));
        balcao.cancelaVenda();
        // The program killed between two items, then started again: the sale goes on.
        op->etapa = QStringLiteral("queda entre dois itens");
        balcao.abreCupom();
        balcao.item(QStringLiteral("123"), QStringLiteral("1"));
        if (retomaDepoisDaQueda(p, op, balcao, QStringLiteral("Venda_balcao"))) {
            Balcao depois(*op);
            depois.item(QStringLiteral("456"), QStringLiteral("2"));
            depois.fecha({});
            // A quantity of 0 is refused before the printer; the item then goes with 1. When it is not
            // refused, that is noted and the day goes on, so the rest is still checked.
            op->etapa = QStringLiteral("quantidade 0");
            depois.abreCupom();
            op->teclas(QStringLiteral("456{Enter}"));
            if (op->foco(QStringLiteral("EditVlr"))) {
                op->teclas(QStringLiteral("{Enter}"));
                op->foco(QStringLiteral("Edit1"));
                op->teclas(QStringLiteral("0{Enter}"));
                // Either the refusal box, or the item taken and the focus moved on to "Registra".
                QJsonObject depoisDoZero;
                const bool recusada = p->espera(
                                          [](const QJsonObject& e) {
                                              return e.contains(QStringLiteral("modal")) ||
                                                     e.value(QStringLiteral("foco"))
                                                             .toObject()
                                                             .value(QStringLiteral("nome"))
                                                             .toString() == QLatin1String("Bbtn_registra");
                                          },
                                          20000, &depoisDoZero) &&
                                      depoisDoZero.contains(QStringLiteral("modal"));
                if (recusada && op->caixa(QStringLiteral("Quantidade Inválida. Verifique")) &&
                    op->foco(QStringLiteral("Edit1"))) {
                    op->teclas(QStringLiteral("1{Enter}{Enter}"));
                } else if (!recusada) {
                    op->nota(QStringLiteral("a quantidade 0 não foi recusada antes da impressora"));
                    op->teclas(QStringLiteral("{Enter}"));
                    op->semCaixas(1000);
                }
                op->foco(QStringLiteral("Edit_Produto"));
            }
            depois.item(QStringLiteral("321"), QStringLiteral("1"));
            if (depois.itensNaTela() != 2)
                op->nota(QStringLiteral("a venda com a quantidade 0 não tem dois itens"));
            depois.fecha({});
            depois.sai();
        }
    }
    conferencia::Bobina bobina;
    QStringList tudo = fechaODia(*p, *op, &bobina);
    // The owner chose COM1 at the first start.
    if (const QString porta = conferencia::PortaDaLoja(m_dir.path()); porta != QLatin1String("COM1"))
        tudo << QStringLiteral("os parâmetros guardam a porta %1, foi escolhida a COM1").arg(porta);
    // 1,250 kg x 32,90 = 41,125, rounded by the Toledo shop and its printer alike: the label's item and the
    // one typed on credit.
    const QString pesados =
        conferencia::Consulta(m_dir.path(), QStringLiteral("SELECT QUANTIDADE, VL_TOTAL FROM "
                                                           "VENDITEM WHERE COD_PRODUTO = "
                                                           "'000789'"))
            .join(QLatin1String(", "));
    QStringList naBobina;
    for (const conferencia::CupomBobina& c : bobina.cupons)
        for (const conferencia::ItemBobina& i : c.itens)
            if (i.codigo.toLongLong() == 789) // each model pads the code its own way
                naBobina << QStringLiteral("%1 %2").arg(i.quantidadeMilesimos).arg(i.valor);
    if (pesados != QLatin1String("1.25 41.13, 1.25 41.13") ||
        naBobina != QStringList{QStringLiteral("1250 4113"), QStringLiteral("1250 4113")})
        tudo << QStringLiteral("itens pesados na venda: %1; na bobina: %2")
                    .arg(pesados, naBobina.join(QLatin1String(", ")));
    if (kFalhasEsperadas.contains(modelo)) {
        const QString onde = kFalhasEsperadas.value(modelo);
        QStringList notados; // what the people at the screens met, in order
        for (const auto& o : m_operadores)
            notados << o->problemas;
        if (!onde.isEmpty() && !notados.isEmpty() && !notados.first().startsWith(onde))
            ADD_FAILURE() << "a primeira diferença não é a esperada (" << onde.toStdString() << "):\n"
                          << tudo.join('\n').toStdString();
        else if (tudo.isEmpty())
            std::cout << modelo.toStdString() << ": o dia confere; tire o modelo da lista de falhas esperadas"
                      << std::endl;
        else
            std::cout << "falha esperada:\n  " << tudo.join(QStringLiteral("\n  ")).toStdString()
                      << std::endl;
        return;
    }
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// The one-page counter screen ("Cupom 1" off in the adjustments) on a new shop.
class FrenteDeCaixaTest : public DiaNoBalcaoTest {
protected:
    // The owner chooses the printer, the scale `balanca` (empty: none), negative stock (the new shop's
    // products have none yet, and this screen refuses such a sale unless allowed) and the one-page screen;
    // the program is left.
    void escolheFrenteDeCaixa(const QString& balanca = {}) {
        Operador* op = nullptr;
        auto p = inicia(op);
        op->etapa = QStringLiteral("escolha da impressora e da tela de uma página");
        testsupport::EscolheImpressora(*op, GetParam());
        if (!balanca.isEmpty()) testsupport::EscolheBalanca(*op, balanca);
        testsupport::PermiteEstoqueNegativo(*op);
        p->menu({QStringLiteral("Utilitários"), QStringLiteral("Ajustes do Sistema")});
        if (p->espera([](const QJsonObject& s) {
                return s.value(QStringLiteral("modal"))
                           .toObject()
                           .value(QStringLiteral("titulo"))
                           .toString() == QLatin1String("Ajustes do Sistema");
            })) {
            op->clica(QStringLiteral("Cupom 1/Falso: Frente de Caixa 1.0"));
            op->clica(QStringLiteral("OK"));
        } else {
            op->nota(QStringLiteral("os ajustes do sistema não abriram"));
        }
        op->semCaixas();
        testsupport::SaiDoPrograma(*op);
        m_problemas << p->erros();
    }
    // The main form's "Cupom": the screen, its focus on the product.
    static bool abre(Operador& op) {
        op.clica(QStringLiteral("Cupom"));
        return op.tela(QStringLiteral("Venda_balcao1")) && op.foco(QStringLiteral("Edit_Produto"));
    }
    // Product, offered price, quantity (leaving it registers the item), then the amount paid, the change and
    // the seller.
    // `aviso`: part of the box the coupon's opening brings, answered.
    static void vende(Operador& op, Balcao& balcao, const QString& codigo, const QString& quantidade,
                      const QString& pago, const QString& aviso = {}) {
        op.teclas(codigo + QStringLiteral("{Enter}"));
        if (!aviso.isEmpty() && !op.caixa(aviso)) return;
        if (!op.foco(QStringLiteral("EditVlr"))) return;
        op.teclas(QStringLiteral("{Enter}"));
        if (!op.foco(QStringLiteral("Edit1"))) return;
        op.teclas(quantidade + QStringLiteral("{Enter}"));
        if (!op.foco(QStringLiteral("Edit_Produto"))) return;
        if (balcao.itensNaTela() != 1)
            op.nota(QStringLiteral("a grade mostra %1 itens na venda de um item").arg(balcao.itensNaTela()));
        op.teclas(QStringLiteral("{Enter}"));
        if (!op.foco(QStringLiteral("DBEdit_VlrPago"))) return;
        op.teclas(pago + QStringLiteral("{Enter}"));
        // The change shown, then the seller.
        if (!op.foco(QStringLiteral("DBEdit_troco"))) return;
        op.teclas(QStringLiteral("{Enter}"));
        if (!op.foco(QStringLiteral("wwDBLCD_vendedor"))) return;
        op.teclas(QStringLiteral("1{Enter}"));
        op.foco(QStringLiteral("Edit_Produto"), 30000);
    }
};

// It opens with the focus on the product, and opened again after a sale it shows none of that sale's items;
// the day then agrees with the printer.
TEST_P(FrenteDeCaixaTest, AbreNoProdutoESemOsItensDaVendaAnterior) {
    escolheFrenteDeCaixa();
    Operador* op = nullptr;
    auto p = inicia(op);
    Balcao balcao(*op);
    op->etapa = QStringLiteral("primeira abertura");
    if (abre(*op)) {
        op->etapa = QStringLiteral("primeira venda");
        vende(*op, balcao, QStringLiteral("123"), QStringLiteral("2"), QStringLiteral("60"));
        op->teclas(QStringLiteral("{F6}"));
        p->espera([](const QJsonObject& s) {
            return s.value(QStringLiteral("telas")).toArray().isEmpty() &&
                   !s.contains(QStringLiteral("modal"));
        });
        op->etapa = QStringLiteral("tela aberta de novo");
        if (abre(*op)) {
            if (balcao.itensNaTela() != 0)
                op->nota(QStringLiteral("a tela aberta de novo mostra %1 itens da venda anterior")
                             .arg(balcao.itensNaTela()));
            op->etapa = QStringLiteral("segunda venda");
            vende(*op, balcao, QStringLiteral("456"), QStringLiteral("1"), QStringLiteral("20"));
            op->teclas(QStringLiteral("{F6}"));
        }
    }
    const conferencia::Resultado r = saiEConfere(*p, *op);
    const QStringList tudo = problemas() + r.diferencas;
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// A shop weighing on a Toledo scale, on the one-page screen: 1,250 kg of cheese at 32,90 (41,125) is
// rounded to 41,13 by the sale, the roll and the printer's memory alike (the printer is told the shop's
// rounding as the screen opens), and the roll heads the coupon with the firm, not the printer's default.
TEST_P(FrenteDeCaixaTest, ItemPesadoNaToledoComoAImpressora) {
    escolheFrenteDeCaixa(QStringLiteral("Toledo"));
    Operador* op = nullptr;
    auto p = inicia(op);
    Balcao balcao(*op);
    op->etapa = QStringLiteral("item pesado");
    if (abre(*op)) {
        vende(*op, balcao, QStringLiteral("789"), QStringLiteral("1,250"), QStringLiteral("50"));
        op->teclas(QStringLiteral("{F6}"));
    }
    const conferencia::Resultado r = saiEConfere(*p, *op);
    QStringList tudo = problemas() + r.diferencas;
    const QStringList pesado = conferencia::Consulta(
        m_dir.path(),
        QStringLiteral("SELECT QUANTIDADE, VL_TOTAL FROM VENDITEM WHERE COD_PRODUTO = '000789'"));
    if (pesado != QStringList{QStringLiteral("1.25 41.13")})
        tudo << QStringLiteral("o item pesado na venda: %1").arg(pesado.join(QLatin1String(", ")));
    if (r.bobina.cupons.size() != 1 || r.bobina.cupons.first().itens.value(0).valor != 4113)
        tudo << QStringLiteral("a bobina não tem o cupom com o item pesado de 41,13");
    QFile rolo(m_dir.path() + QStringLiteral("/c/Sistema/ecf/COM1.bobina.txt"));
    const QByteArray papel = rolo.open(QIODevice::ReadOnly) ? rolo.readAll() : QByteArray();
    if (!papel.contains(kFirma.toLatin1()) || papel.contains("ESTABELECIMENTO EMULADO"))
        tudo << QStringLiteral("a bobina não traz a firma no cabeçalho");
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// The printer's day began cutting, on the one-page screen; the owner then sets a Toledo scale: the first
// coupon says once that the printer cuts and the shop rounds, the next one says nothing.
TEST_P(FrenteDeCaixaTest, ImpressoraQueCortaNumaLojaToledoAvisadaUmaVez) {
    escolheFrenteDeCaixa();
    Operador* op = nullptr;
    {
        auto p = inicia(op);
        Balcao balcao(*op);
        op->etapa = QStringLiteral("venda sem balança");
        if (abre(*op)) vende(*op, balcao, QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("30"));
        op->teclas(QStringLiteral("{F6}"));
        op->semCaixas();
        op->etapa = QStringLiteral("escolha da balança");
        testsupport::EscolheBalanca(*op, QStringLiteral("Toledo"));
        testsupport::SaiDoPrograma(*op);
        m_problemas << p->erros();
    }
    auto p = inicia(op);
    Balcao balcao(*op);
    op->etapa = QStringLiteral("vendas com a Toledo");
    if (abre(*op)) {
        vende(*op, balcao, QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("30"),
              QStringLiteral(
                  "A impressora fiscal corta o valor de cada item no centavo, e esta loja o arredonda "
                  "(Tipo de Balança nos Parâmetros: Toledo)"));
        // The next coupon: a box would be noted by the steps of the sale.
        vende(*op, balcao, QStringLiteral("456"), QStringLiteral("1"), QStringLiteral("20"));
        op->teclas(QStringLiteral("{F6}"));
    }
    const conferencia::Resultado r = saiEConfere(*p, *op);
    const QStringList tudo = problemas() + r.diferencas;
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// The models it is instantiated with run every time, in the battery or not.
class TodoModeloTest : public DiaNoBalcaoTest {
protected:
    bool naBateria(const QString&) const override { return true; }
};

// A shop weighing on a Toledo scale: the owner sets the scale in the parameters and its barcodes in the
// adjustments; the printer, with no port setting and no movement yet, takes the shop's rounding (no
// installer sets it apart, and nothing is said at the counter). The cashier scans the label of 1,250 kg of
// cheese at 32,90 (41,125): the grid, the sale, the roll and the printer's memory hold it rounded, 41,13 (a
// shop without a scale has it cut to 41,12), and the day agrees.
class DiaComBalancaTest : public TodoModeloTest {};

TEST_P(DiaComBalancaTest, ItemPesadoArredondadoComoAImpressora) {
    Operador* op = nullptr;
    {
        auto p = inicia(op);
        op->etapa = QStringLiteral("escolha da impressora e da balança");
        testsupport::EscolheImpressora(*op, GetParam());
        testsupport::EscolheBalanca(*op, QStringLiteral("Toledo"));
        testsupport::SaiDoPrograma(*op);
        m_problemas << p->erros();
    }
    auto p = inicia(op);
    Balcao balcao(*op);
    if (balcao.abreTela()) {
        op->etapa = QStringLiteral("item pesado");
        balcao.abreCupom();
        // The scale's label: product 000789, 01,250 kg; the quantity comes from it.
        balcao.item(QStringLiteral("2000789012505"), QString());
        balcao.item(QStringLiteral("456"), QStringLiteral("1"));
        if (const QList<QStringList> itens = op->programa.grade(QStringLiteral("wwDBGrid1"));
            itens.isEmpty() || !itens.first().contains(QStringLiteral("41,13")))
            op->nota(QStringLiteral("o item pesado na grade: %1").arg(itens.value(0).join(QLatin1Char(' '))));
        balcao.fecha({.pago = QStringLiteral("50")});
        balcao.sai();
    }
    testsupport::SaiDoPrograma(*op);
    m_problemas << p->erros();
    const conferencia::Resultado r = conferencia::ConfereDia(m_dir.path(), QStringLiteral("COM1"), QString());
    QStringList tudo = problemas() + r.diferencas;
    if (r.bobina.cupons.size() != 1 || r.bobina.cupons.first().itens.value(0).valor != 4113)
        tudo << QStringLiteral("a bobina não tem o cupom com o item pesado de 41,13");
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modelos, DiaComBalancaTest,
                         ::testing::Values(QStringLiteral("Bematech 2100"), QStringLiteral("Sweda"),
                                           QStringLiteral("Schalter")),
                         NomeDoModelo);

// A cashier who pressed F3 before the last item: "Tela Anterior" brings the items page back with the focus
// on the product (not on the price, whose Enter on an empty product would open the closing page again), the
// forgotten item is scanned and the coupon finished: it holds both items, on the roll and in the tables.
class VoltaAosItensNoBalcaoTest : public TodoModeloTest {};

TEST_P(VoltaAosItensNoBalcaoTest, TelaAnteriorVoltaAoProdutoEOItemEsquecidoEntraNoCupom) {
    Operador* op = nullptr;
    auto p = inicia(op);
    Balcao balcao(*op);
    if (balcao.abreTela()) {
        op->etapa = QStringLiteral("primeiro item e F3");
        balcao.abreCupom();
        balcao.item(QStringLiteral("123"), QStringLiteral("2"));
        if (balcao.paginaFechamento()) {
            op->etapa = QStringLiteral("Tela Anterior");
            op->clica(QStringLiteral("Tela Anterior"));
            if (op->foco(QStringLiteral("Edit_Produto"))) {
                op->etapa = QStringLiteral("item esquecido e fechamento");
                balcao.item(QStringLiteral("456"), QStringLiteral("1"));
                balcao.fecha({});
            }
        }
        balcao.sai();
    }
    const conferencia::Resultado r = saiEConfere(*p, *op);
    QStringList tudo = problemas() + r.diferencas;
    const QStringList itens = conferencia::Consulta(
        m_dir.path(), QStringLiteral("SELECT COD_PRODUTO, QUANTIDADE FROM VENDITEM ORDER BY COD_PRODUTO"));
    if (itens != QStringList{QStringLiteral("000123 2"), QStringLiteral("000456 1")})
        tudo << QStringLiteral("os itens da venda: %1").arg(itens.join(QLatin1String(", ")));
    if (r.bobina.cupons.size() != 1 || r.bobina.cupons.first().itens.size() != 2 ||
        !r.bobina.cupons.first().fechado)
        tudo << QStringLiteral("a bobina não tem um cupom fechado com os dois itens");
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// The items' grid and the coupon's total follow each step at once: an item registered joins the grid as its
// current row and adds to the total, an item typed and not registered yet shows as the current row with the
// total as it was, and an item cancelled leaves both as the printer has them.
class GradeETotalNoBalcaoTest : public TodoModeloTest {};

TEST_P(GradeETotalNoBalcaoTest, GradeETotalAcompanhamCadaPassoDoItem) {
    Operador* op = nullptr;
    auto p = inicia(op);
    Balcao balcao(*op);
    QStringList visto;
    // "step: current row | code quantity total of each row | the coupon's total".
    const auto olha = [&](const QString& passo) {
        QStringList linhas;
        for (const QStringList& l : p->grade(QStringLiteral("wwDBGrid1")))
            linhas << l.mid(1).join(QLatin1Char(' ')).simplified();
        visto << QStringLiteral("%1: %2 | %3 | %4")
                     .arg(passo)
                     .arg(p->linhaAtual(QStringLiteral("wwDBGrid1")))
                     .arg(linhas.join(QLatin1String("; ")), p->texto(QStringLiteral("DBEdit_total")));
    };
    if (balcao.abreTela()) {
        balcao.abreCupom();
        olha(QStringLiteral("aberto"));
        balcao.item(QStringLiteral("123"), QStringLiteral("2"));
        olha(QStringLiteral("um item"));
        balcao.item(QStringLiteral("456"), QStringLiteral("3"));
        olha(QStringLiteral("dois itens"));
        op->teclas(QStringLiteral("654{Enter}"));
        if (op->foco(QStringLiteral("EditVlr"))) op->teclas(QStringLiteral("{Enter}"));
        if (op->foco(QStringLiteral("Edit1"))) op->teclas(QStringLiteral("1{Enter}"));
        if (op->foco(QStringLiteral("Bbtn_registra"))) olha(QStringLiteral("pendente"));
        op->teclas(QStringLiteral("{Enter}"));
        op->foco(QStringLiteral("Edit_Produto"));
        olha(QStringLiteral("registrado"));
        balcao.cancelaItem(2);
        olha(QStringLiteral("cancelado"));
        // Registered at once on leaving the quantity.
        op->clica(QStringLiteral("Automatico"));
        for (const QString& codigo : {QStringLiteral("321"), QStringLiteral("789")}) {
            op->teclas(codigo + QStringLiteral("{Enter}"));
            if (op->foco(QStringLiteral("EditVlr"))) op->teclas(QStringLiteral("{Enter}"));
            if (op->foco(QStringLiteral("Edit1"))) op->teclas(QStringLiteral("2{Enter}"));
            op->foco(QStringLiteral("Edit_Produto"));
            olha(QStringLiteral("automático ") + codigo);
        }
        if (!op->pastaFotos.isEmpty()) p->foto(op->pastaFotos + QStringLiteral("/grade-e-total.png"));
        balcao.fecha({.pago = QStringLiteral("200")});
        balcao.sai();
    }
    const conferencia::Resultado r = saiEConfere(*p, *op);
    const QStringList tudo = problemas() + r.diferencas;
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
    // The item typed stands after the first row until it is registered; a cancelled item stays, marked.
    EXPECT_EQ(
        visto,
        (QStringList{
            QStringLiteral("aberto: -1 |  | "),
            QStringLiteral("um item: 0 | ARROZ 5KG 2,000 25,88 51,76 | 51,76"),
            QStringLiteral(
                "dois itens: 1 | ARROZ 5KG 2,000 25,88 51,76; SABAO EM BARRA 3,000 1,99 5,97 | 57,73"),
            QStringLiteral("pendente: 1 | ARROZ 5KG 2,000 25,88 51,76; OLEO 900ML 1,000 7,35; "
                           "SABAO EM BARRA 3,000 1,99 5,97 | 57,73"),
            QStringLiteral("registrado: 2 | ARROZ 5KG 2,000 25,88 51,76; SABAO EM BARRA 3,000 1,99 5,97; "
                           "OLEO 900ML 1,000 7,35 7,35 | 65,08"),
            QStringLiteral("cancelado: 0 | ARROZ 5KG 2,000 25,88 51,76; SABAO EM BARRA 3,000 1,99 5,97 C; "
                           "OLEO 900ML 1,000 7,35 7,35 | 59,11"),
            QStringLiteral(
                "automático 321: 3 | ARROZ 5KG 2,000 25,88 51,76; SABAO EM BARRA 3,000 1,99 5,97 C; "
                "OLEO 900ML 1,000 7,35 7,35; REFRIGERANTE 2L 2,000 8,49 16,98 | 76,09"),
            QStringLiteral(
                "automático 789: 4 | ARROZ 5KG 2,000 25,88 51,76; SABAO EM BARRA 3,000 1,99 5,97 C; "
                "OLEO 900ML 1,000 7,35 7,35; REFRIGERANTE 2L 2,000 8,49 16,98; "
                "QUEIJO COLONIAL 2,000 32,90 65,80 | 141,89"),
        }))
        << visto.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modelos, GradeETotalNoBalcaoTest, ::testing::Values(QStringLiteral("Bematech 2100")),
                         NomeDoModelo);

INSTANTIATE_TEST_SUITE_P(Modelos, VoltaAosItensNoBalcaoTest,
                         ::testing::Values(QStringLiteral("Bematech 2100")), NomeDoModelo);

INSTANTIATE_TEST_SUITE_P(Modelos, FrenteDeCaixaTest, ::testing::Values(QStringLiteral("Epson")),
                         NomeDoModelo);

// The family-A edition's counter screen ("Brisca" in the adjustments) on a new shop: cash with a discount and
// change, a product picked in the product register with F4, credit with a customer whose overdue title is
// told (and the seller's field next, as the cashier moved to it), a discount and a surcharge typed twice
// each for a walk-in customer typed in the customer lookup, an item cancelled, the last coupon cancelled
// by its question, a quantity of 0, the program killed with a coupon open and the sale going on at the next
// opening; the stock each item took out and gave back, and the day agrees with the printer to the cent.
class DiaNoBalcaoEdicaoTest : public DiaNoBalcaoTest {
protected:
    // One model of each numbering of the printer's rates and the library model; the others in the long
    // battery.
    const QStringList& bateria() const override {
        static const QStringList modelos = {QStringLiteral("Schalter"), QStringLiteral("Bematech 2100")};
        return modelos;
    }
};

TEST_P(DiaNoBalcaoEdicaoTest, UmDiaNaEdicaoConfereComAImpressora) {
    Operador* op = nullptr;
    {
        auto p = inicia(op);
        op->etapa = QStringLiteral("impressora, estoque negativo e edição");
        testsupport::EscolheImpressora(*op, GetParam());
        testsupport::PermiteEstoqueNegativo(*op);
        testsupport::EscolheEdicao(*op, QStringLiteral("Brisca"));
        // The customer's overdue titles are told at the closing: one of 100,00 due yesterday.
        op->etapa = QStringLiteral("aviso de débito e título vencido");
        testsupport::MarcaAjustes(*op, {QStringLiteral("Avisar Débito Cliente/Verdadeiro")});
        const QDate hoje = QDate::currentDate();
        testsupport::TituloAReceber(*op, QStringLiteral("900"), QStringLiteral("1"), QStringLiteral("900/1"),
                                    hoje.addDays(-10), hoje.addDays(-1), QStringLiteral("100"));
        testsupport::SaiDoPrograma(*op);
    }
    const QString tela = QStringLiteral("Venda_balcaoBrisca");
    auto p = inicia(op);
    Balcao balcao(*op, tela);
    if (balcao.abreTela()) {
        QString titulo;
        for (const QJsonValue& t : p->estado().value(QStringLiteral("telas")).toArray())
            if (t.toObject().value(QStringLiteral("nome")).toString() == tela)
                titulo = t.toObject().value(QStringLiteral("titulo")).toString();
        if (titulo != QLatin1String("Valdora - Frente de Caixa"))
            op->nota(QStringLiteral("o título da tela é \"%1\"").arg(titulo));
        op->etapa = QStringLiteral("venda à vista com troco");
        balcao.abreCupom();
        balcao.item(QStringLiteral("123"), QStringLiteral("2"));
        // F4: the product register opens over the screen; the product found there by its name comes back
        // into the product field when the register is left.
        op->etapa = QStringLiteral("produto escolhido no cadastro com F4");
        op->teclas(QStringLiteral("{F4}"));
        // The register comes up as a window of its own over the counter screen.
        if (p->espera([](const QJsonObject& s) {
                return s.value(QStringLiteral("ativa")).toObject().value(QStringLiteral("nome")).toString() ==
                       QLatin1String("Tcad_produto");
            })) {
            op->clica(QStringLiteral("wwIncrS1"));
            op->teclas(QStringLiteral("SABAO"));
            op->clica(QStringLiteral("Sair"));
        } else {
            op->nota(QStringLiteral("F4 não abriu o cadastro de produtos"));
        }
        VendeOProdutoDoCampo(*p, *op, balcao, QStringLiteral("000456"), QStringLiteral("1"), 2,
                             QStringLiteral("o cadastro"));
        op->etapa = QStringLiteral("venda à vista com troco");
        // The item page and the key help as the cashier sees them, when the run asks for pictures.
        if (!op->pastaFotos.isEmpty()) {
            p->foto(op->pastaFotos + QStringLiteral("/itens.png"));
            op->clica(QStringLiteral("SpeedButton2"));
            if (p->espera([](const QJsonObject& s) {
                    return s.value(QStringLiteral("modal")).toObject().value(QStringLiteral("nome")).toString() ==
                           QLatin1String("FAjuda");
                })) {
                p->foto(op->pastaFotos + QStringLiteral("/ajuda.png"));
                op->clica(QStringLiteral("Voltar"));
            }
            op->foco(QStringLiteral("Edit_Produto"));
        }
        balcao.fecha({.descontoPerc = QStringLiteral("10"), .pago = QStringLiteral("60")});
        op->etapa = QStringLiteral("venda a prazo");
        balcao.abreCupom();
        balcao.item(QStringLiteral("789"), QStringLiteral("1,250"));
        balcao.item(QStringLiteral("654"), QStringLiteral("2"));
        balcao.fecha({.cliente = QStringLiteral("1"),
                      .avisoCliente = QStringLiteral("O Cliente está com o Débito Negativo de R$ 100,00"),
                      .formaPagamento = QStringLiteral("3")});
        // 5 % typed and then 10 % over it (the 5 % given back: 2,59 on 25,88), a surcharge of 2 % and then
        // 4 % (0,93 on 23,29), to a walk-in customer typed in the customer lookup (F2).
        op->etapa = QStringLiteral("desconto e acréscimo digitados de novo, cliente da consulta");
        balcao.abreCupom();
        balcao.item(QStringLiteral("123"), QStringLiteral("1"));
        if (balcao.paginaFechamento()) {
            op->teclas(QStringLiteral("5{Enter}"));
            for (const auto& [campo, percentual] :
                 {std::pair{"DBEdit_DescPerc", "10"}, std::pair{"DBEdit_AcrPerc", "2"},
                  std::pair{"DBEdit_AcrPerc", "4"}}) {
                // Leaving the amount paid always goes on to the customer; from there the mouse goes back up.
                if (!op->foco(QStringLiteral("DBEdit_vlrPago"))) break;
                op->teclas(QStringLiteral("{Enter}"));
                if (!op->foco(QStringLiteral("Cliente1"))) break;
                op->clica(QLatin1String(campo));
                op->teclas(QStringLiteral("{Home}{Shift+End}") + QLatin1String(percentual) +
                           QStringLiteral("{Enter}"));
            }
            if (op->foco(QStringLiteral("DBEdit_vlrPago"))) {
                if (p->texto(QStringLiteral("DBEdit6")) != QLatin1String("24,22"))
                    op->nota(
                        QStringLiteral("o total mostrado é %1").arg(p->texto(QStringLiteral("DBEdit6"))));
                op->teclas(QStringLiteral("30{Enter}"));
            }
            if (op->foco(QStringLiteral("Cliente1"))) {
                op->teclas(QStringLiteral("{F2}"));
                if (p->espera([](const QJsonObject& s) {
                        return s.value(QStringLiteral("modal"))
                            .toObject()
                            .value(QStringLiteral("titulo"))
                            .toString()
                            .contains(QStringLiteral("Cliente"));
                    })) {
                    op->clica(QStringLiteral("Nome1"));
                    op->teclas(QStringLiteral("CLIENTE DE PASSAGEM"));
                    op->clica(QStringLiteral("BTOK"));
                } else {
                    op->nota(QStringLiteral("F2 não abriu a consulta de clientes"));
                }
            }
            if (op->foco(QStringLiteral("Cliente1"))) {
                if (p->texto(QStringLiteral("Cliente1")) != QLatin1String("999999"))
                    op->nota(QStringLiteral("a consulta devolveu \"%1\"")
                                 .arg(p->texto(QStringLiteral("Cliente1"))));
                op->teclas(QStringLiteral("{Enter}"));
            }
            if (op->foco(QStringLiteral("wwDBLCD_vendedor"))) op->teclas(QStringLiteral("1{Enter}"));
            if (op->foco(QStringLiteral("wwDBLCD_formapagto"))) op->teclas(QStringLiteral("{Enter}"));
            if (op->foco(QStringLiteral("BBtn_fechar2"))) op->teclas(QStringLiteral("{Enter}"));
            op->foco(QStringLiteral("Bbtn_abrir"), 30000);
        }
        op->etapa = QStringLiteral("item cancelado e quantidade 0");
        balcao.abreCupom();
        balcao.item(QStringLiteral("321"), QStringLiteral("1"));
        balcao.item(QStringLiteral("456"), QStringLiteral("3"));
        balcao.cancelaItem(2);
        op->teclas(QStringLiteral("123{Enter}"));
        if (op->foco(QStringLiteral("EditVlr"))) {
            op->teclas(QStringLiteral("{Enter}"));
            op->foco(QStringLiteral("Edit1"));
            op->teclas(QStringLiteral("0{Enter}"));
            if (op->caixa(QStringLiteral("Quantidade Inválida. Verifique")) && op->foco(QStringLiteral("Edit1")))
                op->teclas(QStringLiteral("1{Enter}{Enter}"));
            op->foco(QStringLiteral("Edit_Produto"));
        }
        balcao.fecha({.pago = QStringLiteral("50")});
        op->etapa = QStringLiteral("último cupom cancelado");
        balcao.abreCupom();
        balcao.item(QStringLiteral("654"), QStringLiteral("1"));
        balcao.fecha({});
        op->clica(QStringLiteral("Bbtn_cancelacupom"));
        if (op->caixa(QStringLiteral("Cancelar Último Cupom Fiscal Emitido ou em Emissão ?"), QStringLiteral("Sim")))
            op->foco(QStringLiteral("Bbtn_abrir"));
        op->etapa = QStringLiteral("queda com o cupom aberto");
        balcao.abreCupom();
        balcao.item(QStringLiteral("123"), QStringLiteral("1"));
        if (retomaDepoisDaQueda(p, op, balcao, tela)) {
            Balcao depois(*op, tela);
            depois.item(QStringLiteral("456"), QStringLiteral("2"));
            depois.fecha({});
            depois.sai();
        }
    }
    QStringList tudo = fechaODia(*p, *op);
    // The stock of each product is what the day's sales still hold: 123 x 2 + 1, 456 x 1 + 2 (the 3 cancelled),
    // 789 x 1,25, 654 x 2 (the one of the cancelled coupon given back), 321 x 1; each product has one day
    // row, of the coupons' day, whose exits and balance are the same, and that day as its last sale.
    const QStringList saldos = conferencia::Consulta(
        m_dir.path(),
        QStringLiteral("SELECT P.CODIGO, P.SALDO_ATU, M.ENTRADA, M.SAIDA, M.SALDO, "
                       "CASE WHEN M.DATA = P.ULTM_VENDA AND M.DATA = (SELECT MAX(DT_EMISS) FROM VENDDEVO) THEN 1 "
                       "ELSE 0 END "
                       "FROM ACADPROD P LEFT JOIN MVTOPROD M ON M.PRODUTO = P.CODIGO WHERE P.CODIGO IN "
                       "('000123', '000456', '000789', '000654', '000321') ORDER BY P.CODIGO, M.DATA"));
    const QStringList esperados = {QStringLiteral("000123 -5 0 5 -5 1"), QStringLiteral("000321 -1 0 1 -1 1"),
                                   QStringLiteral("000456 -3 0 3 -3 1"), QStringLiteral("000654 -2 0 2 -2 1"),
                                   QStringLiteral("000789 -1.25 0 1.25 -1.25 1")};
    if (saldos != esperados)
        tudo << QStringLiteral("estoques %1, esperados %2").arg(saldos.join(QLatin1String(", ")),
                                                              esperados.join(QLatin1String(", ")));
    // The retyped sale keeps the customer typed in the lookup and, as its coupon, the last discount less the
    // last surcharge: 2,59 - 0,93.
    const QStringList redigitada = conferencia::Consulta(
        m_dir.path(),
        QStringLiteral("SELECT COD_CLIENTE, NOME_CLI, VL_DESC, VLR_ACRE, TOT_NOTA FROM VENDDEVO "
                       "WHERE COD_CLIENTE = '999999'"));
    if (redigitada != QStringList{QStringLiteral("999999 CLIENTE DE PASSAGEM 1.66 0 24.22")})
        tudo << QStringLiteral("a venda redigitada: %1").arg(redigitada.join(QLatin1String(" | ")));
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// The models the edition's day is asked on, and one of the library models (on the port chosen at the first
// start).
INSTANTIATE_TEST_SUITE_P(Modelos, DiaNoBalcaoEdicaoTest,
                         ::testing::Values(QStringLiteral("Bematech"), QStringLiteral("Bematech II"),
                                           QStringLiteral("Schalter"), QStringLiteral("Schalter30"),
                                           QStringLiteral("Bematech 2100")),
                         [](const ::testing::TestParamInfo<QString>& i) {
                             QString n = i.param;
                             return n.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
                         });

// The Kord and Brunal members of the family beside its model, each on a new shop weighing on a Toledo scale
// (its printer set to round), through the main window: the item's description with the measures and on the
// next item, a weighed line, the customer lookup writing into the screen that opened it, the header's
// totals at a closing with a discount, the change shown after a sale until F5, what the item page offers;
// on Kord and Brisca a coupon then made a nota ("M10") on the edition's nota screen, the counter screen
// maximised again when it closes; on Kord an order of that coupon's number then made a nota, and the coupon's
// nota deleted from the nota screen without handing that order back. Each edition's day then agrees with the
// printer (the coupon made a nota leaves the day's coupons).
class EdicoesDaFamiliaTest : public DiaNoBalcaoTest {
protected:
    bool naBateria(const QString&) const override { return true; }
    // Kord, after the coupon `cupom` was made a nota: an order of "Pedidos de Venda" under the coupon's
    // number made a nota on the edition's nota screen; then the coupon's nota opened from that screen's list
    // and deleted with "&Exclui". What the tables showed around the deletion goes into `visto`.
    void excluiNotaDoCupom(Programa& p, Operador& op, const QString& cupom, QStringList& visto);
};

void EdicoesDaFamiliaTest::excluiNotaDoCupom(Programa& p, Operador& op, const QString& cupom,
                                             QStringList& visto) {
    const auto consulta = [this](const QString& sql) {
        return conferencia::Consulta(m_dir.path(), sql).join(QLatin1Char('|'));
    };
    op.etapa = QStringLiteral("pedido com o número do cupom");
    // A sale code within the shop's state, and the own series the import asks for.
    livros::CadastraCodigos(op, {{"5102", "VENDA NO ESTADO", "Saída"}});
    p.menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    if (op.foco(QStringLiteral("RAZAO_SOCIAL"))) {
        op.clica(QStringLiteral("Parâmetros do Sistema"));
        op.preenche(QStringLiteral("SERIE1"), QStringLiteral("1"));
        op.clica(QStringLiteral("Sair"));
    }
    op.semCaixas();
    // The orders of "Pedidos/Ordem Serviço" are lettered; those of "Pedidos de Venda" take the number typed.
    p.menu({QStringLiteral("Movimentação"), QStringLiteral("Pedidos de Venda")});
    if (op.tela(QStringLiteral("TFPedVenda"))) {
        op.clica(QStringLiteral("Bbtn_incluir"));
        if (op.foco(QStringLiteral("Edit_codigo"))) op.teclas(cupom + QStringLiteral("{Tab}"));
        if (op.foco(QStringLiteral("DBEdit_cargaAcesso"))) op.teclas(QStringLiteral("1{Enter}"));
        if (op.foco(QStringLiteral("DBEdit_data"))) op.teclas(QStringLiteral("{Enter}{Enter}"));
        if (op.foco(QStringLiteral("DBEdit_carga"))) op.teclas(QStringLiteral("{Enter}"));
        if (op.foco(QStringLiteral("cliente"))) op.teclas(QStringLiteral("1{Tab}"));
        if (op.foco(QStringLiteral("wwDBLCD_vendedor"))) op.teclas(QStringLiteral("1{Enter}"));
        if (op.foco(QStringLiteral("wwDBLCD_formapagto"))) op.teclas(QStringLiteral("{Enter}"));
        if (op.foco(QStringLiteral("Edit_Produto"))) op.teclas(QStringLiteral("321{Enter}"));
        if (op.foco(QStringLiteral("Edit_Quantidade"))) op.teclas(QStringLiteral("1{Enter}"));
        // The product has no stock on a new shop; the line's complements (none) in their window beside it.
        op.caixa(QStringLiteral("Produto Atingiu Estoque Mínimo"));
        if (op.foco(QStringLiteral("Bbtn_incluir"))) op.clica(QStringLiteral("Bbtn_sair"));
        if (op.foco(QStringLiteral("Edit_Valor"))) op.teclas(QStringLiteral("{Enter}"));
        if (op.foco(QStringLiteral("Edit_Produto"))) op.teclas(QStringLiteral("{Enter}"));
        if (op.foco(QStringLiteral("DBEdit_descperc"))) {
            livros::foto(op, QStringLiteral("pedido-com-o-numero-do-cupom"));
            op.clica(QStringLiteral("Bbtn_grava"));
        }
        op.foco(QStringLiteral("Bbtn_incluir"));
        livros::sair(op, QStringLiteral("TFPedVenda"));
    }
    // Imported under the code typed over the one proposed (6.12.0, of another state), in the own series.
    op.etapa = QStringLiteral("pedido na nota");
    if (!livros::AbreKord(op)) return;
    op.clica(QStringLiteral("RG_Processo/Importação Pedido/O.S."));
    op.clica(QStringLiteral("bbtn_incluir"));
    if (op.foco(QStringLiteral("Edit_Pedd"))) {
        op.teclas(cupom + QStringLiteral("{Enter}"));
        op.caixa(QStringLiteral("Código Fiscal não Cadastrado"));
        op.clica(QStringLiteral("Edit_cfop"));
        op.teclas(QStringLiteral("{Home}{Shift+End}5102{Enter}"));
        op.semCaixas(300);
        op.clica(QStringLiteral("MEdit_serie"));
        op.teclas(QStringLiteral("{Home}{Shift+End}1{Enter}"));
        if (op.foco(QStringLiteral("wwDBLCD_cliente"))) {
            livros::foto(op, QStringLiteral("pedido-do-cupom-na-nota"));
            op.clica(QStringLiteral("bbtn_grava"));
        }
        op.foco(QStringLiteral("bbtn_incluir"));
    }
    visto << QStringLiteral("pedido importado: ") +
                 consulta(QStringLiteral("SELECT CODIGO, GERADO FROM ACADPEDD"));

    op.etapa = QStringLiteral("nota do cupom excluída");
    const QString controle = consulta(QStringLiteral("SELECT CONTROLE FROM VENDDEVO WHERE SER_NOTA = 'M10'"));
    // What hangs on the coupon's control number, and the cash book whole.
    const auto doCupom = [&] {
        QStringList r;
        for (const char* tabela : {"VENDDEVO", "VENDITEM", "CTARECEB", "PARCRECE", "HistoPro"})
            r << consulta(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CONTROLE = %2")
                    .arg(QLatin1String(tabela), controle.isEmpty() ? QStringLiteral("-1") : controle));
        return r.join(QLatin1Char(' '));
    };
    const auto caixa = [&] {
        return consulta(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(VALOR), 0) FROM TBLCAIXA")) +
               QLatin1Char('|') + consulta(QStringLiteral("SELECT COALESCE(SUM(SALDO), 0) FROM SLDCAIXA"));
    };
    visto << QStringLiteral("cupom antes: ") + doCupom();
    visto << QStringLiteral("caixa antes: ") + caixa();
    op.clica(QStringLiteral("Acesso"));
    op.semCaixas(300);
    const QList<QStringList> lista = p.grade(QStringLiteral("wwDBGrid1"));
    int linha = -1;
    for (int i = 0; i < lista.size(); ++i)
        for (const QString& c : lista[i])
            if (c.trimmed() == QLatin1String("M10")) linha = i;
    if (linha < 0) {
        op.nota(QStringLiteral("a nota do cupom não está na lista"));
    } else {
        p.clicaCelula(QStringLiteral("wwDBGrid1"), linha, 0);
        op.clica(QStringLiteral("Manutenção"));
        if (op.foco(QStringLiteral("wwDBLCD_cliente"))) {
            livros::foto(op, QStringLiteral("nota-do-cupom-a-excluir"));
            op.clica(QStringLiteral("bbtn_exclui"));
            op.caixa(QStringLiteral("Confirma Exclusão da Nota Fiscal ?"), QStringLiteral("Sim"));
            op.foco(QStringLiteral("bbtn_incluir"));
        }
    }
    livros::sair(op, QStringLiteral("Venda_devolKord"));
    visto << QStringLiteral("cupom depois: ") + doCupom();
    visto << QStringLiteral("caixa depois: ") + caixa();
    visto << QStringLiteral("pedido depois: ") +
                 consulta(QStringLiteral("SELECT CODIGO, GERADO FROM ACADPEDD"));
    visto << QStringLiteral("notas: ") +
                 consulta(QStringLiteral(
                     "SELECT SER_NOTA, PEDD_IMP, TIPO_NOTA FROM VENDDEVO WHERE SER_NOTA <> 'CF'"));
    visto << confereEstoques({QStringLiteral("000123 -1"), QStringLiteral("000321 -1"),
                              QStringLiteral("000456 -2"), QStringLiteral("000654 0"),
                              QStringLiteral("000789 -1.25")});
}

TEST_P(EdicoesDaFamiliaTest, CadaEdicaoComAsSuasDiferencas) {
    const QString edicao = GetParam();
    const bool brunal = edicao == QLatin1String("Brunal");
    const bool kord = edicao == QLatin1String("Kord");
    {
        QDir().mkpath(m_dir.path() + QStringLiteral("/c/Sistema/ecf"));
        QFile portas(m_dir.path() + QStringLiteral("/c/Sistema/ecf/Portas.ini"));
        ASSERT_TRUE(portas.open(QIODevice::WriteOnly));
        portas.write("[COM1]\nArredondamento=Arredonda\n");
    }
    Operador* op = nullptr;
    {
        auto p = inicia(op);
        op->etapa = QStringLiteral("impressora, balança, estoque negativo, nota após o cupom e edição");
        testsupport::EscolheImpressora(*op, QStringLiteral("Bematech 2100"));
        testsupport::PermiteEstoqueNegativo(*op);
        testsupport::EscolheBalanca(*op, QStringLiteral("Toledo"));
        p->menu({QStringLiteral("Utilitários"), QStringLiteral("Ajustes do Sistema")});
        if (p->espera([](const QJsonObject& s) {
                return s.value(QStringLiteral("modal"))
                           .toObject()
                           .value(QStringLiteral("titulo"))
                           .toString() == QLatin1String("Ajustes do Sistema");
            })) {
            op->clica(QStringLiteral("Emitir Nota Após Cupom/Verdadeiro"));
            op->clica(QStringLiteral("OK"));
        }
        op->semCaixas();
        testsupport::EscolheEdicao(*op, edicao);
        testsupport::SaiDoPrograma(*op);
    }
    const QString tela =
        QStringLiteral("Venda_balcao") + (edicao == QLatin1String("Kord") ? QStringLiteral("KORD") : edicao);
    auto p = inicia(op);
    Balcao balcao(*op, tela);
    QStringList visto; // "case: what the screen or the tables showed"
    // A control this edition lacks is asked for too: the program's answer that none has that name is no
    // fault.
    const auto visivel = [&p](const QString& nome) {
        const bool v = p->widget(nome).value(QStringLiteral("visivel")).toBool();
        p->erros();
        return v;
    };
    const auto troco = [&p, &visivel] {
        return visivel(QStringLiteral("DBEdit1"))
                   ? QStringLiteral("[%1]").arg(p->texto(QStringLiteral("DBEdit1")))
                   : QStringLiteral("-");
    };
    const auto janelaDoBalcao = [&p, &tela] {
        for (const QJsonValue& t : p->estado().value(QStringLiteral("telas")).toArray())
            if (t.toObject().value(QStringLiteral("nome")).toString() == tela)
                return t.toObject().value(QStringLiteral("janela")).toString();
        return QStringLiteral("fechada");
    };
    // Pictures for a person to look at, when the run asks for them.
    const auto foto = [&p, &op](const char* nome) {
        if (!op->pastaFotos.isEmpty())
            p->foto(op->pastaFotos + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png"));
    };
    QString cupomDaNota;
    if (balcao.abreTela()) {
        QStringList oferece;
        for (const char* nome : {"btnota", "CBEscolha", "DBImage1", "Image3"})
            if (visivel(QLatin1String(nome))) oferece << QLatin1String(nome);
        visto << QStringLiteral("página: ") + oferece.join(' ');

        op->etapa = QStringLiteral("item com as medidas");
        balcao.abreCupom();
        op->teclas(QStringLiteral("123{Enter}"));
        if (op->foco(QStringLiteral("EditVlr"))) {
            op->teclas(QStringLiteral("{F2}"));
            if (op->foco(QStringLiteral("m1"))) {
                op->teclas(QStringLiteral("2{Enter}1,5{Enter}{Enter}"));
                foto("medidas");
                if (op->foco(QStringLiteral("Button2"))) op->teclas(QStringLiteral("{Enter}"));
            }
            if (op->foco(QStringLiteral("EditVlr"))) {
                visto << QStringLiteral("preço das medidas: ") + p->texto(QStringLiteral("EditVlr"));
                op->teclas(QStringLiteral("{Enter}"));
            }
            if (op->foco(QStringLiteral("Edit1"))) op->teclas(QStringLiteral("1{Enter}"));
            if (op->foco(QStringLiteral("Bbtn_registra"))) op->teclas(QStringLiteral("{Enter}"));
            op->foco(QStringLiteral("Edit_Produto"));
        }
        op->etapa = QStringLiteral("item seguinte e item pesado");
        balcao.item(QStringLiteral("456"), QStringLiteral("2"));
        // The scale's label: 000789, 1,250 kg at 32,90.
        balcao.item(QStringLiteral("2000789012505"), QString());

        op->etapa = QStringLiteral("fechamento com desconto e consulta de clientes");
        if (balcao.paginaFechamento()) {
            op->teclas(QStringLiteral("10{Enter}"));
            if (op->foco(QStringLiteral("DBEdit_vlrPago"))) op->teclas(QStringLiteral("150{Enter}"));
            if (op->foco(QStringLiteral("Cliente1"))) {
                op->teclas(QStringLiteral("{F2}"));
                if (p->espera([](const QJsonObject& s) { return s.contains(QStringLiteral("modal")); })) {
                    visto << QStringLiteral("consulta: ") + p->estado()
                                                                .value(QStringLiteral("modal"))
                                                                .toObject()
                                                                .value(QStringLiteral("nome"))
                                                                .toString();
                    op->clica(QStringLiteral("Nome1"));
                    op->teclas(QStringLiteral("CLIENTE DE PASSAGEM"));
                    foto("consulta");
                    op->clica(QStringLiteral("BTOK"));
                }
                if (op->foco(QStringLiteral("Cliente1")))
                    visto << QStringLiteral("cliente: %1 %2")
                                 .arg(p->texto(QStringLiteral("Cliente1")),
                                      p->texto(QStringLiteral("LabelCliente")));
                op->teclas(QStringLiteral("{Enter}"));
            }
            if (op->foco(QStringLiteral("wwDBLCD_vendedor"))) op->teclas(QStringLiteral("1{Enter}"));
            if (op->foco(QStringLiteral("wwDBLCD_formapagto"))) op->teclas(QStringLiteral("{Enter}"));
            if (op->foco(QStringLiteral("BBtn_fechar2"))) {
                foto("fechamento");
                op->teclas(QStringLiteral("{Enter}"));
            }
            op->foco(QStringLiteral("Bbtn_abrir"), 30000);
        }
        visto << QStringLiteral("troco: ") + troco();
        foto("depois-da-venda");
        op->etapa = QStringLiteral("segundo cupom");
        balcao.abreCupom();
        visto << QStringLiteral("troco no cupom novo: ") + troco();
        balcao.item(QStringLiteral("654"), QStringLiteral("1"));
        cupomDaNota = balcao.cupomNaTela().right(6);
        balcao.fecha({});
        if (!brunal) {
            // "&Emitir" with "Nota Fiscal": the coupon's number asked, the edition's nota screen with it.
            op->etapa = QStringLiteral("cupom para nota");
            op->clica(QStringLiteral("CBEscolha"));
            if (p->espera([](const QJsonObject& s) { return s.contains(QStringLiteral("popup")); }))
                op->clica(QStringLiteral("Nota Fiscal"));
            op->clica(QStringLiteral("btnota"));
            if (p->espera([](const QJsonObject& s) {
                    return s.value(QStringLiteral("modal"))
                               .toObject()
                               .value(QStringLiteral("classe"))
                               .toString() == QLatin1String("QInputDialog");
                })) {
                op->teclas(cupomDaNota + QStringLiteral("{Enter}"));
            } else {
                op->nota(QStringLiteral("\"&Emitir\" não pediu o número do cupom"));
            }
            const QString telaDaNota = edicao == QLatin1String("Kord") ? QStringLiteral("Venda_devolKord")
                                                                       : QStringLiteral("Venda_devolBrisca");
            if (op->tela(telaDaNota)) {
                op->foco(QStringLiteral("wwDBLCD_cliente"));
                foto("nota");
                visto << QStringLiteral("balcão durante a nota: ") + janelaDoBalcao();
                visto << QStringLiteral("nota: ") +
                             conferencia::Consulta(m_dir.path(),
                                                   QStringLiteral("SELECT SER_NOTA, PEDD_IMP, "
                                                                  "NRO_NOTA FROM VENDDEVO WHERE "
                                                                  "PEDD_IMP <> ''"))
                                 .join(QLatin1Char('|'));
                op->clica(QStringLiteral("bbtn_sair"));
                op->semCaixas(500);
            }
            if (op->tela(tela)) {
                visto << QStringLiteral("balcão depois da nota: ") + janelaDoBalcao();
                op->foco(QStringLiteral("Bbtn_abrir"));
            }
        }
        balcao.sai();
        if (kord) excluiNotaDoCupom(*p, *op, cupomDaNota, visto);
    }
    testsupport::SaiDoPrograma(*op);
    m_problemas << p->erros();
    QStringList tudo = problemas();
    // Each item's DESPROD and total, the first sale's header.
    visto << QStringLiteral("itens: ") +
                 conferencia::Consulta(m_dir.path(),
                                       QStringLiteral("SELECT SEQ_PRODUTO, DESPROD, VL_TOTAL FROM "
                                                      "VENDITEM WHERE CONTROLE = (SELECT MIN(CONTROLE) "
                                                      "FROM VENDDEVO) ORDER BY SEQ_PRODUTO"))
                     .join(QLatin1Char('|'));
    visto << QStringLiteral("cabeçalho: ") +
                 conferencia::Consulta(m_dir.path(),
                                       QStringLiteral("SELECT TOT_NOTA, VL_DESC, VL_ICM, TROCO FROM "
                                                      "VENDDEVO WHERE CONTROLE = (SELECT MIN(CONTROLE) "
                                                      "FROM VENDDEVO)"))
                     .join(QLatin1Char('|'));
    QStringList esperado = {
        brunal ? QStringLiteral("página: Image3") : QStringLiteral("página: btnota CBEscolha DBImage1"),
        QStringLiteral("preço das medidas: 77,64"),
        QStringLiteral("consulta: TF_ConsClientes") + (brunal ? QStringLiteral("3") : QString()),
        QStringLiteral("cliente: 999999 CLIENTE DE PASSAGEM"),
        // 150 paid for 110,47.
        brunal ? QStringLiteral("troco: [39,53]") : QStringLiteral("troco: -"),
        brunal ? QStringLiteral("troco no cupom novo: []") : QStringLiteral("troco no cupom novo: -"),
    };
    if (!brunal)
        esperado << QStringLiteral("balcão durante a nota: minimizada") << QStringLiteral("nota: M10 000002 ")
                 << QStringLiteral("balcão depois da nota: maximizada");
    // The deletion takes the coupon's nota with its item, history and cash movement (7,35 of the 117,82 the
    // two sales put in the cash book), gives back the 654 it took, and leaves the order of that number
    // invoiced.
    if (kord)
        esperado << QStringLiteral("pedido importado: 000002 Sim") << QStringLiteral("cupom antes: 1 1 0 0 1")
                 << QStringLiteral("caixa antes: 2 117.82|117.82")
                 << QStringLiteral("cupom depois: 0 0 0 0 0")
                 << QStringLiteral("caixa depois: 1 110.47|110.47")
                 << QStringLiteral("pedido depois: 000002 Sim")
                 << QStringLiteral("notas: 1 000002 Importacao");
    // 25,88 a square metre x 2 x 1,5; 2 x 1,99; 1,25 kg x 32,90 = 41,125, rounded as the printer did.
    esperado << (edicao == QLatin1String("Kord")
                     ? QStringLiteral("itens: 1 ARROZ 5KG 2,00M X 1,50M 77.64|2 SABAO EM BARRA 3.98|3 QUEIJO "
                                      "COLONIAL 41.13")
                     : QStringLiteral("itens: 1  77.64|2  3.98|3  41.13"));
    // 10 % off 122,75. The family totals again at the closing, its ICMS less the discount's share; Brunal
    // keeps the ICMS the items left (7 % of 77,64 and 18 % of 3,98).
    esperado << (brunal ? QStringLiteral("cabeçalho: 110.47 12.28 6.15 39.53")
                        : QStringLiteral("cabeçalho: 110.47 12.28 5.54 39.53"));
    EXPECT_EQ(visto, esperado);
    // The coupon made a nota is no longer a coupon of the day's sales.
    const conferencia::Resultado r = conferencia::ConfereDia(m_dir.path(), QStringLiteral("COM1"), QString());
    for (const QString& d : r.diferencas)
        if (brunal ||
            !d.startsWith(QStringLiteral("o cupom 000002, fechado pela impressora (7,35), está 0 vez(es)")))
            tudo << d;
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Edicoes, EdicoesDaFamiliaTest,
                         ::testing::Values(QStringLiteral("Brisca"), QStringLiteral("Kord"),
                                           QStringLiteral("Brunal")),
                         [](const ::testing::TestParamInfo<QString>& i) { return i.param.toStdString(); });

// The Urano installation (edition "Narvok"): its own counter screen driving the printer through IMP32.
class DiaNoBalcaoUranoTest : public DiaNoBalcaoTest {
protected:
    const QStringList& bateria() const override {
        static const QStringList modelos = {QStringLiteral("Urano")};
        return modelos;
    }
    // "Configura Impressora Fiscal" of the Urano installations.
    bool configuracao(Operador& op) {
        op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Configura Impressora Fiscal")});
        const bool ok = op.programa.espera([](const QJsonObject& s) {
            return s.value(QStringLiteral("modal")).toObject().value(QStringLiteral("nome")).toString() ==
                   QLatin1String("Config_Urano");
        });
        if (!ok) op.nota(QStringLiteral("a configuração da impressora Urano não abriu"));
        return ok;
    }
    // The "F2" button beside the customer field: the Urano screen's customer lookup, the customer found by
    // the start of its name and "&OK"; true with the focus back on the customer field.
    bool clienteDaConsulta(Operador& op, const QString& busca) {
        op.clica(QStringLiteral("BitBtn2"));
        if (!op.programa.espera([](const QJsonObject& s) {
                return s.value(QStringLiteral("modal")).toObject().value(QStringLiteral("nome")).toString() ==
                       QLatin1String("TF_ConsClientes2");
            })) {
            op.nota(QStringLiteral("o botão \"F2\" não abriu a consulta de clientes da Urano"));
            op.semCaixas();
            return false;
        }
        if (op.programa.tituloCaixa() != QLatin1String("Consulta a Clientes"))
            op.nota(QStringLiteral("a consulta de clientes se chama \"%1\"").arg(op.programa.tituloCaixa()));
        op.teclas(busca);
        if (!op.pastaFotos.isEmpty())
            op.programa.foto(op.pastaFotos + QStringLiteral("/consulta-clientes.png"));
        op.clica(QStringLiteral("BTOK"));
        return op.foco(QStringLiteral("Cliente1"));
    }
    bool modal(Operador& op, const QString& titulo) {
        if (op.programa.espera([&titulo](const QJsonObject& s) {
                return s.value(QStringLiteral("modal")).toObject().value(QStringLiteral("titulo")).toString() ==
                       titulo;
            }))
            return true;
        op.nota(QStringLiteral("\"%1\" não abriu").arg(titulo));
        return false;
    }
};

// The printer's rates loaded through the Urano set-up screen, then a day at its counter screen as the cashier
// works it: cash with change, a discount to the customer picked in the screen's customer lookup, credit in
// three installments with their receipts, a product picked in the product lookup's window and sold by the
// thousand, a product without the printer's rate code refused, "Cancela Itens" refused, the last coupon
// cancelled, the program killed with a coupon open and started again, the readings X and Z: tables, paper
// roll and printer memory agree.
TEST_P(DiaNoBalcaoUranoTest, UmDiaNaUranoConfereComAImpressora) {
    Operador* op = nullptr;
    {
        auto p = inicia(op);
        op->etapa = QStringLiteral("impressora, edição e produtos da Urano");
        testsupport::EscolheImpressora(*op, GetParam());
        testsupport::PermiteEstoqueNegativo(*op);
        testsupport::EscolheEdicao(*op, QStringLiteral("Narvok"));
        // The installments' receipts after a credit sale.
        op->programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Ajustes do Sistema")});
        if (modal(*op, QStringLiteral("Ajustes do Sistema"))) {
            op->clica(QStringLiteral("EmiteParc"));
            op->clica(QStringLiteral("OK"));
        }
        op->semCaixas();
        // Products whose "Sit. Tributária" is the printer's rate register.
        p->clica(QStringLiteral("Produtos"));
        if (op->tela(QStringLiteral("Tcad_produto"))) {
            testsupport::CadastraProduto(*op, {QStringLiteral("000901"), QStringLiteral("TABUA PINUS 3M"),
                                               QStringLiteral("UN"), QStringLiteral("12,50"),
                                               QStringLiteral("Tributado"), QStringLiteral("7"),
                                               QStringLiteral("1"), QStringLiteral("1"), {}, {},
                                               QStringLiteral("06")});
            testsupport::CadastraProduto(*op, {QStringLiteral("000902"), QStringLiteral("PREGO 18X27"),
                                               QStringLiteral("KG"), QStringLiteral("1,99"),
                                               QStringLiteral("Tributado"), QStringLiteral("18"),
                                               QStringLiteral("1"), QStringLiteral("1"), {}, {},
                                               QStringLiteral("07")});
        }
        testsupport::SaiDaTela(*op, QStringLiteral("Tcad_produto"));
        op->etapa = QStringLiteral("alíquotas na configuração da Urano");
        if (configuracao(*op)) {
            op->clica(QStringLiteral("BitBtn4"));
            if (modal(*op, QStringLiteral("Consulta de Alíquotas - Urano"))) {
                for (const auto& [posicao, taxa] : {std::pair{"06", "0700"}, std::pair{"07", "1800"}}) {
                    op->preenche(QStringLiteral("MaskEdit1"), QLatin1String(posicao));
                    op->preenche(QStringLiteral("MaskEdit2"), QLatin1String(taxa));
                    op->clica(QStringLiteral("BitBtn1"));
                    op->semCaixas();
                }
                op->clica(QStringLiteral("BitBtn2"));
            }
            modal(*op, QStringLiteral("Configura Impressora Fiscal"));
            op->clica(QStringLiteral("Sair"));
            op->semCaixas();
        }
        testsupport::SaiDoPrograma(*op);
    }
    const QString tela = QStringLiteral("Venda_Urano");
    auto p = inicia(op);
    Balcao balcao(*op, tela);
    if (balcao.abreTela()) {
        op->etapa = QStringLiteral("venda à vista com troco");
        balcao.abreCupom();
        balcao.item(QStringLiteral("000901"), QStringLiteral("1"));
        balcao.item(QStringLiteral("000902"), QStringLiteral("1,5"));
        if (!op->pastaFotos.isEmpty()) p->foto(op->pastaFotos + QStringLiteral("/itens.png"));
        balcao.fecha({.pago = QStringLiteral("50")});
        // The customer picked in the screen's own lookup, opened by the "F2" button beside the field.
        op->etapa = QStringLiteral("venda com desconto, cliente da consulta");
        balcao.abreCupom();
        balcao.item(QStringLiteral("000901"), QStringLiteral("2"));
        if (balcao.paginaFechamento()) {
            op->teclas(QStringLiteral("10{Enter}"));
            if (op->foco(QStringLiteral("DBEdit_vlrPago"))) op->teclas(QStringLiteral("{Enter}"));
            if (op->foco(QStringLiteral("Cliente1")) && clienteDaConsulta(*op, QStringLiteral("JOSE"))) {
                const QString escolhido = p->texto(QStringLiteral("Cliente1")) + QLatin1Char(' ') +
                                          p->texto(QStringLiteral("LabelCliente"));
                if (escolhido != QLatin1String("000001 JOSE DA SILVA"))
                    op->nota(QStringLiteral("a consulta devolveu \"%1\" à tela").arg(escolhido));
                op->teclas(QStringLiteral("{Enter}"));
            }
            if (op->foco(QStringLiteral("wwDBLCD_vendedor"))) op->teclas(QStringLiteral("1{Enter}"));
            if (op->foco(QStringLiteral("wwDBLCD_formapagto"))) op->teclas(QStringLiteral("{Enter}"));
            if (op->foco(QStringLiteral("BBtn_fechar2"))) op->teclas(QStringLiteral("{Enter}"));
            op->foco(QStringLiteral("Bbtn_abrir"), 30000);
        }
        op->etapa = QStringLiteral("venda a prazo com recibos");
        balcao.abreCupom();
        balcao.item(QStringLiteral("000902"), QStringLiteral("3"));
        balcao.fecha({.cliente = QStringLiteral("1"), .formaPagamento = QStringLiteral("3")});
        // F2 and a letter open the product lookup's window; the product found there by its name is sold by
        // the thousand.
        op->etapa = QStringLiteral("produto da consulta, mil unidades");
        balcao.abreCupom();
        op->teclas(QStringLiteral("{F2}P"));
        if (p->espera([](const QJsonObject& s) {
                return s.value(QStringLiteral("modal")).toObject().value(QStringLiteral("nome")).toString() ==
                       QLatin1String("TwwLookupForm");
            })) {
            if (p->tituloCaixa() != QLatin1String("Consulta P&rodutos"))
                op->nota(QStringLiteral("a consulta de produtos se chama \"%1\"").arg(p->tituloCaixa()));
            op->teclas(QStringLiteral("REGO"));
            if (!op->pastaFotos.isEmpty()) p->foto(op->pastaFotos + QStringLiteral("/consulta-produtos.png"));
            op->teclas(QStringLiteral("{Enter}"));
        } else {
            op->nota(QStringLiteral("F2 e uma letra não abriram a consulta de produtos"));
        }
        VendeOProdutoDoCampo(*p, *op, balcao, QStringLiteral("000902"), QStringLiteral("1000"), 1,
                             QStringLiteral("a consulta"));
        balcao.fecha({});
        op->etapa = QStringLiteral("recusas e último cupom cancelado");
        balcao.abreCupom();
        // A product with no printer code: refused, nothing recorded, no other product's code sent.
        if (balcao.digitaItem(QStringLiteral("000123"), {}, QStringLiteral("1"))) {
            op->caixa(QStringLiteral("Alíquota deste Produto não Cadastrada na Impressora"));
            op->foco(QStringLiteral("Edit_Produto"));
        }
        balcao.item(QStringLiteral("000901"), QStringLiteral("1"));
        op->clica(QStringLiteral("Cancela Itens"));
        if (op->caixa(QStringLiteral("não cancela itens"))) op->foco(QStringLiteral("Edit_Produto"));
        if (balcao.itensNaTela() != 1) op->nota(QStringLiteral("a grade tem %1 itens").arg(balcao.itensNaTela()));
        balcao.fecha({});
        op->clica(QStringLiteral("Bbtn_cancelacupom"));
        if (op->caixa(QStringLiteral("Cancelar Último Cupom Fiscal Emitido ou em Emissão ?"), QStringLiteral("Sim")))
            op->foco(QStringLiteral("Bbtn_abrir"));
        op->etapa = QStringLiteral("queda com o cupom aberto");
        balcao.abreCupom();
        balcao.item(QStringLiteral("000902"), QStringLiteral("2"));
        if (retomaDepoisDaQueda(p, op, balcao, tela)) {
            Balcao depois(*op, tela);
            depois.item(QStringLiteral("000901"), QStringLiteral("1"));
            depois.fecha({});
        }
    }
    op->etapa = QStringLiteral("leituras");
    if (configuracao(*op)) {
        op->clica(QStringLiteral("Leitura X"));
        op->semCaixas(1000);
        op->clica(QStringLiteral("Redução Z"));
        op->caixa(QStringLiteral("Confirma execução de Redução Z ?"), QStringLiteral("Sim"), 30000);
        modal(*op, QStringLiteral("Configura Impressora Fiscal"));
        op->clica(QStringLiteral("Sair"));
        op->semCaixas();
    }
    testsupport::SaiDoPrograma(*op);
    m_problemas << p->erros();
    const conferencia::Resultado r =
        conferencia::ConfereDia(m_dir.path(), conferencia::PortaDaLoja(m_dir.path()), QString());
    QStringList tudo = problemas() + r.diferencas;
    if (r.bobina.reducoesZ != 1) tudo << QStringLiteral("a bobina tem %1 reduções Z").arg(r.bobina.reducoesZ);
    if (r.bobina.leiturasX != 1) tudo << QStringLiteral("a bobina tem %1 leituras X").arg(r.bobina.leiturasX);
    // Six coupons closed, one of them cancelled after, and the one resumed after the stop.
    int fechados = 0;
    QStringList milUnidades;
    for (const conferencia::CupomBobina& c : r.bobina.cupons) {
        fechados += c.fechado ? 1 : 0;
        for (const conferencia::ItemBobina& i : c.itens)
            if (i.quantidadeMilesimos == 1000000)
                milUnidades << QStringLiteral("%1 %2 %3").arg(i.codigo).arg(i.valor).arg(c.fechado);
    }
    if (fechados != 6) tudo << QStringLiteral("a bobina tem %1 cupons fechados").arg(fechados);
    // 1000 x 1,99 on the roll and in the sale.
    if (milUnidades != QStringList{QStringLiteral("000902 199000 1")})
        tudo << QStringLiteral("itens de mil unidades na bobina: %1")
                    .arg(milUnidades.join(QLatin1String(", ")));
    const QStringList vendidas = conferencia::Consulta(
        m_dir.path(),
        QStringLiteral("SELECT COD_PRODUTO, QUANTIDADE, VL_TOTAL FROM VENDITEM WHERE QUANTIDADE = 1000"));
    if (vendidas != QStringList{QStringLiteral("000902 1000 1990")})
        tudo << QStringLiteral("itens de mil unidades na venda: %1").arg(vendidas.join(QLatin1String(", ")));
    // The sale whose customer came from the lookup is recorded under that customer.
    const QStringList comCliente = conferencia::Consulta(
        m_dir.path(),
        QStringLiteral("SELECT COD_CLIENTE, NOME_CLI, VL_DESC, TOT_NOTA FROM VENDDEVO WHERE VL_DESC > 0"));
    if (comCliente != QStringList{QStringLiteral("000001 JOSE DA SILVA 2.5 22.5")})
        tudo << QStringLiteral("a venda com o cliente da consulta: %1")
                    .arg(comCliente.join(QLatin1String(" | ")));
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modelos, DiaNoBalcaoUranoTest, ::testing::Values(QStringLiteral("Urano")));

QStringList modelos() {
    // The models the parameters screen offers.
    return {QStringLiteral("Bematech"),      QStringLiteral("Bematech II"), QStringLiteral("Sweda"),
            QStringLiteral("Schalter"),      QStringLiteral("Schalter30"),  QStringLiteral("Schalter3.xx"),
            QStringLiteral("Yanco"),         QStringLiteral("Urano"),       QStringLiteral("Daruma"),
            QStringLiteral("Daruma2"),       QStringLiteral("Urano2EFC"),   QStringLiteral("Elgin"),
            QStringLiteral("Bematech 2100"), QStringLiteral("Sweda ST120"), QStringLiteral("Sweda S7000"),
            QStringLiteral("Epson"),         QStringLiteral("Sweda ST200"), QStringLiteral("Urano1EFC")};
}

INSTANTIATE_TEST_SUITE_P(Modelos, DiaNoBalcaoTest, ::testing::ValuesIn(modelos()),
                         [](const ::testing::TestParamInfo<QString>& i) {
                             QString n = i.param;
                             n.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('.'));
                             return n.toStdString();
                         });


// The Pelt edition's counter screen ("Pelt" in the adjustments) on a new shop: 50,00 paid on 42,30, an item
// and a coupon cancelled (stock, titles and cash back), a credit sale with a down payment and 0 paid in three
// installments, a product whose rate the printer lacks taken out again and the sale going on, titles of
// 205,00 on 200,00 closed with a surcharge of 5,00, the program killed with a coupon open and the sale going
// on; the sales file is VENT.TXT alone, holding the last credit sale, and the coupon day file has every
// coupon, the last credit sale's records as the sale; the day agrees with the printer to the cent.
class DiaNoBalcaoPeltTest : public DiaNoBalcaoTest {
protected:
    const QStringList& bateria() const override {
        static const QStringList modelos = {QStringLiteral("Bematech"), QStringLiteral("Epson")};
        return modelos;
    }
    // A picture of the screen (or the box open) when the run asks for them.
    static void fotoPelt(Programa& p, const Operador& op, const QString& nome) {
        if (!op.pastaFotos.isEmpty())
            p.foto(op.pastaFotos + QLatin1Char('/') + nome + QStringLiteral(".png"));
    }
    // An amount as the day files write it: cents in `digitos` digits.
    static QByteArray centavosPelt(qint64 centavos, int digitos) {
        return QByteArray::number(centavos).rightJustified(digitos, '0');
    }
    // "1.234,56" as shown in a grid, in cents (-1 when it is no amount).
    static qint64 centavosDaGrade(QString texto) {
        bool ok = false;
        const double v =
            texto.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? std::llround(v * 100) : -1;
    }
    // The records of the coupon `cupom` in the coupon day file `dia`, in order.
    static QByteArray registrosDoCupom(const QByteArray& dia, const QString& cupom) {
        QByteArray r;
        for (const QByteArray& l : dia.split('\n'))
            if (l.mid(12, 6) == cupom.toLatin1()) r += l + '\n';
        return r;
    }
};

TEST_P(DiaNoBalcaoPeltTest, UmDiaNoPeltConfereComAImpressora) {
    Operador* op = nullptr;
    escolheEdicao(op, QStringLiteral("Pelt"));
    // The accounting program's folder and its batch, which the sales file starts.
    QDir().mkpath(m_dir.path() + QStringLiteral("/c/ZGA"));
    {
        QFile bat(m_dir.path() + QStringLiteral("/c/zga050.bat"));
        ASSERT_TRUE(bat.open(QIODevice::WriteOnly));
        bat.write("#!/bin/sh\nexit 0\n");
        bat.close();
        bat.setPermissions(bat.permissions() | QFile::ExeOwner);
    }
    const QString tela = QStringLiteral("Venda_balcaoPelt");
    auto p = inicia(op);
    // A paint taxed at 17 %, which the new printer has in none of its registers.
    op->etapa = QStringLiteral("produto de alíquota que a impressora não tem");
    p->clica(QStringLiteral("Produtos"));
    if (op->tela(QStringLiteral("Tcad_produto")))
        testsupport::CadastraProduto(*op, {QStringLiteral("000990"), QStringLiteral("TINTA ACRILICA 18L"),
                                           QStringLiteral("UN"), QStringLiteral("289,90"),
                                           QStringLiteral("Tributado"), QStringLiteral("17")});
    testsupport::SaiDaTela(*op, QStringLiteral("Tcad_produto"));
    QString cupomAcima;               // the coupon of the titles above the total
    QList<QStringList> parcelasAcima; // its installments as typed in the grid
    QStringList vistoPelt;            // "case: what the screen, tables or roll showed"
    Balcao balcao(*op, tela);
    if (balcao.abreTela()) {
        confereTitulo(*p, *op, tela, QStringLiteral("Venda Balcão - Bematech"));
        // 42,30 typed as the price, 50,00 paid.
        op->etapa = QStringLiteral("50,00 pagos em 42,30");
        balcao.abreCupom();
        if (balcao.digitaItem(QStringLiteral("123"), QStringLiteral("42,30"), QStringLiteral("1")))
            op->foco(QStringLiteral("Edit_Produto"));
        if (!op->pastaFotos.isEmpty()) p->foto(op->pastaFotos + QStringLiteral("/itens.png"));
        balcao.fecha({.pago = QStringLiteral("50")});
        op->etapa = QStringLiteral("a prazo com entrada e 0 pago");
        balcao.abreCupom();
        balcao.item(QStringLiteral("789"), QStringLiteral("1,250"));
        balcao.item(QStringLiteral("654"), QStringLiteral("2"));
        balcao.fecha({.pago = QStringLiteral("0"),
                      .cliente = QStringLiteral("1"),
                      .formaPagamento = QStringLiteral("3")});
        op->etapa = QStringLiteral("item cancelado");
        balcao.abreCupom();
        balcao.item(QStringLiteral("321"), QStringLiteral("1"));
        balcao.item(QStringLiteral("456"), QStringLiteral("3"));
        balcao.cancelaItem(2);
        balcao.fecha({.cliente = QStringLiteral("1"), .formaPagamento = QStringLiteral("3")});
        op->etapa = QStringLiteral("último cupom cancelado");
        op->clica(QStringLiteral("Bbtn_cancelacupom"));
        if (op->caixa(QStringLiteral("Cancelar Último Cupom Fiscal Emitido ou em Emissão ?"),
                      QStringLiteral("Sim")))
            op->foco(QStringLiteral("Bbtn_abrir"));

        // The paint at 17 %, a rate the printer has in no register: warned, taken out of the sale again
        // (its stock back), and the sale goes on with the next product as its first item.
        op->etapa = QStringLiteral("item sem alíquota na impressora");
        balcao.abreCupom();
        cupomAcima = balcao.cupomNaTela().right(6);
        if (balcao.digitaItem(QStringLiteral("990"), {}, QStringLiteral("2"))) {
            if (p->espera([](const QJsonObject& s) { return s.contains(QStringLiteral("modal")); }))
                fotoPelt(*p, *op, QStringLiteral("sem-aliquota"));
            op->caixa(QStringLiteral("Alíquota deste Produto não Cadastrada na Impressora"));
            op->foco(QStringLiteral("Edit_Produto"));
        }
        vistoPelt << QStringLiteral("grade sem o item: %1").arg(balcao.itensNaTela());
        // 200,00 typed as the price.
        if (balcao.digitaItem(QStringLiteral("123"), QStringLiteral("200,00"), QStringLiteral("1")))
            op->foco(QStringLiteral("Edit_Produto"));
        for (const QStringList& linha : p->grade(QStringLiteral("wwDBGrid1")))
            vistoPelt << QStringLiteral("item: ") + linha.join(QLatin1Char(' ')).simplified();
        fotoPelt(*p, *op, QStringLiteral("item-depois-do-sem-aliquota"));

        // Three installments of the 200,00, the last one raised by 5,00 in the grid: the titles make 205,00.
        op->etapa = QStringLiteral("títulos acima do total");
        if (balcao.parcelas(QStringLiteral("1"), QStringLiteral("3"))) {
            parcelasAcima = p->grade(QStringLiteral("wwDBGrid2"));
            const qint64 ultima = centavosDaGrade(parcelasAcima.value(2).value(2));
            if (parcelasAcima.size() != 3 || ultima < 0) {
                op->nota(QStringLiteral("as parcelas na grade: %1").arg(parcelasAcima.size()));
            } else {
                const QString nova = QStringLiteral("%1,%2")
                                         .arg((ultima + 500) / 100)
                                         .arg((ultima + 500) % 100, 2, 10, QLatin1Char('0'));
                parcelasAcima[2][2] = nova;
                p->clicaCelula(QStringLiteral("wwDBGrid2"), 2, 2);
                op->teclas(nova + QStringLiteral("{Enter}"));
                fotoPelt(*p, *op, QStringLiteral("titulos-acima"));
                op->teclas(QStringLiteral("{Tab}"));
            }
            if (op->foco(QStringLiteral("BBtn_fechar2"))) op->teclas(QStringLiteral("{Enter}"));
            op->foco(QStringLiteral("Bbtn_abrir"), 30000);
        }
        quedaComCupomAberto(p, op, balcao, tela);
    }
    QStringList tudo = fechaODia(*p, *op);
    // 123 x 1 + 1 + 1, 456 x 2 (the 3 cancelled), 789 x 1,25 and 654 x 2, 321 given back with its coupon, the
    // paint given back when it was taken out.
    tudo << confereEstoques({QStringLiteral("000123 -3"), QStringLiteral("000321 0"),
                             QStringLiteral("000456 -2"), QStringLiteral("000654 -2"),
                             QStringLiteral("000789 -1.25")});
    vistoPelt << QStringLiteral("tinta: ") +
                     conferencia::Consulta(
                         m_dir.path(), QStringLiteral("SELECT A.SALDO_ATU, (SELECT COUNT(*) FROM VENDITEM "
                                                      "WHERE COD_PRODUTO = '000990') FROM ACADPROD A "
                                                      "WHERE A.CODIGO = '000990'"))
                         .join(QLatin1Char('|'));
    // The sale of the titles above the total: its surcharge and total as the printer closed it.
    const QString selecao =
        QStringLiteral(" FROM VENDDEVO WHERE SER_NOTA = 'CF' AND NRO_NOTA = '%1'").arg(cupomAcima);
    vistoPelt << QStringLiteral("venda: ") +
                     conferencia::Consulta(m_dir.path(),
                                           QStringLiteral("SELECT TOT_NOTA, VL_DESC, VLR_ACRE") + selecao)
                         .join(QLatin1Char('|'));
    {
        QFile rolo(m_dir.path() + QStringLiteral("/c/Sistema/ecf/COM1.bobina.txt"));
        const conferencia::Bobina b =
            conferencia::LeBobina(rolo.open(QIODevice::ReadOnly) ? rolo.readAll() : QByteArray());
        const conferencia::CupomBobina* c = b.cupom(cupomAcima.toInt());
        vistoPelt << (c ? QStringLiteral("bobina: acréscimo %1 desconto %2 total %3")
                              .arg(c->acrescimo)
                              .arg(c->desconto)
                              .arg(c->total)
                        : QStringLiteral("bobina: sem o cupom %1").arg(cupomAcima));
    }
    EXPECT_EQ(vistoPelt, (QStringList{QStringLiteral("grade sem o item: 0"),
                                      QStringLiteral("item: 1 000123 1,000 200,00 200,00"),
                                      QStringLiteral("tinta: 0 0"), QStringLiteral("venda: 205 0 5"),
                                      QStringLiteral("bobina: acréscimo 500 desconto 0 total 20500")}));
    // The sales file of the last credit sale alone, no dated copy; the coupon file with five closed
    // coupons and the cancelled one.
    const QStringList zga = QDir(m_dir.path() + QStringLiteral("/c/ZGA")).entryList(QDir::Files, QDir::Name);
    if (zga.filter(QStringLiteral("VENT")) != QStringList{QStringLiteral("VENT.TXT")})
        tudo << QStringLiteral("arquivos em \\ZGA: %1").arg(zga.join(QLatin1String(", ")));
    QFile ecf(m_dir.path() + QStringLiteral("/c/ZGA/") + zga.filter(QStringLiteral("ECF")).value(0));
    QByteArray diaEcf;
    if (ecf.open(QIODevice::ReadOnly)) {
        diaEcf = ecf.readAll();
        const QList<QByteArray> l = diaEcf.split('\n');
        int trailers = 0, cancelados = 0;
        for (const QByteArray& r : l) {
            trailers += r.mid(18, 4) == "9999";
            cancelados += r.mid(18, 4) == "    ";
        }
        if (trailers != 5 || cancelados != 1)
            tudo << QStringLiteral("o arquivo de cupons tem %1 cupons fechados e %2 cancelados")
                        .arg(trailers)
                        .arg(cancelados);
    } else {
        tudo << QStringLiteral("sem arquivo de cupons do dia");
    }
    // The last credit sale, the titles above the total, in both files as the sale: customer 000001, seller
    // 001, the payment form 000003, 200,00 of 123 with 5,00 of surcharge, paid 205,00 by the titles' form
    // on the printer, the titles as typed; its day and time from the sale.
    const QStringList quando =
        conferencia::Consulta(m_dir.path(), QStringLiteral("SELECT DT_EMISS, HR_SAIDA") + selecao)
            .value(0)
            .split(QLatin1Char(' '));
    const QDate emissao = QDate::fromString(quando.value(0), Qt::ISODate);
    QByteArray vendas = "000001" + cupomAcima.toLatin1() +
                        emissao.toString(QStringLiteral("ddMMyyyy")).toLatin1() +
                        "000020500"
                        "001";
    for (int i = 0; i < parcelasAcima.size(); ++i)
        vendas += "0" + QByteArray::number(i + 1) +
                  QDate::fromString(parcelasAcima[i].value(1), QStringLiteral("dd/MM/yyyy"))
                      .toString(QStringLiteral("ddMMyyyy"))
                      .toLatin1() +
                  centavosPelt(centavosDaGrade(parcelasAcima[i].value(2)), 9);
    QFile vent(m_dir.path() + QStringLiteral("/c/ZGA/VENT.TXT"));
    EXPECT_EQ((vent.open(QIODevice::ReadOnly) ? vent.readAll() : QByteArray()).toStdString(),
              (vendas + "\r\n").toStdString());
    const QByteArray inicio =
        "0001" + emissao.toString(QStringLiteral("yyyyMMdd")).toLatin1() + cupomAcima.toLatin1();
    const QByteArray zeros24(24, '0'), zeros16(16, '0'), zeros33(33, '0');
    const QByteArray registros = inicio + "0000" + quando.value(1).remove(QLatin1Char(':')).toLatin1() +
                                 "00"
                                 "001"
                                 "001"
                                 "00"
                                 "000001"
                                 "003"
                                 "000000" +
                                 zeros24 + "   " + zeros24 + "\r\n" + inicio +
                                 "0001"
                                 "000123              "
                                 "000001000"
                                 "00000000000"
                                 "000000200000"
                                 "00000020000"
                                 " " +
                                 zeros16 + "\r\n" + inicio +
                                 "9999"
                                 "003"
                                 "00000000000"
                                 "00000000500"
                                 "00000020500"
                                 "00000020500" +
                                 zeros33 + "\r\n";
    EXPECT_EQ(registrosDoCupom(diaEcf, cupomAcima).toStdString(), registros.toStdString());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modelos, DiaNoBalcaoPeltTest,
                         ::testing::Values(QStringLiteral("Bematech"), QStringLiteral("Epson")),
                         [](const ::testing::TestParamInfo<QString>& i) { return i.param.toStdString(); });
} // namespace
