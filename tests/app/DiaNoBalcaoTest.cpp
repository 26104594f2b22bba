// A day at the counter on each fiscal printer model, through the real program's windows, on a new shop set
// up through its own registers; then the sales tables, the cash book and the receivables are checked
// against the printer's memory and paper roll.
#include "support/FormDriver.h"
#include "support/Loja.h"
#include "support/TestRoot.h"
#include "support/conferencia/ConfereDia.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace {

using testsupport::Balcao;
using testsupport::Operador;
using testsupport::Programa;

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

// The shop set up once, through the program, and copied for each model's day.
class LojaModelo {
public:
    static const QString& raiz() { return instancia().m_raiz; }
    static const QStringList& problemas() { return instancia().m_problemas; }

private:
    static LojaModelo& instancia() {
        static LojaModelo loja;
        return loja;
    }
    LojaModelo() {
        m_raiz = m_dir.path();
        // The installation lets the first user set prices, and has the Yanco printer's program.
        QDir().mkpath(m_raiz + QStringLiteral("/c/Sistema"));
        QFile ini(m_raiz + QStringLiteral("/c/Sistema/valdora.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Acesso]\nUsuariosPrivilegiados=" + kUsuario.toLatin1() +
                      "\n[Programas]\nYanco=" + QByteArray(VALDORA_Y8000) + "\n");
        ini.close();
        Programa p(QStringLiteral(VALDORA_EXE), QStringLiteral(VALDORA_PLUGINS), m_raiz);
        QString erro;
        if (!p.inicia(&erro)) {
            m_problemas << erro;
            return;
        }
        Operador op(p);
        op.etapa = QStringLiteral("loja nova");
        op.pastaFotos = qEnvironmentVariable("VALDORA_TESTE_FOTOS");
        if (testsupport::PrimeiroAcesso(op, kFirma, kUsuario, kSenha)) {
            testsupport::CadastraLoja(op);
            testsupport::SaiDoPrograma(op);
        }
        m_problemas << op.problemas << p.erros();
        if (!m_problemas.isEmpty())
            m_problemas << QStringLiteral("saída de erros do programa:\n") + p.saidaErro();
    }

    QTemporaryDir m_dir;
    QString m_raiz;
    QStringList m_problemas;
};

bool copiaPasta(const QString& de, const QString& para) {
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), de + QStringLiteral("/."), para});
    return cp.waitForFinished(60000) && cp.exitCode() == 0;
}

class DiaNoBalcaoTest : public ::testing::TestWithParam<QString> {
protected:
    // The models the test command runs; the others only with VALDORA_DIA_COMPLETO.
    virtual bool naBateria(const QString& modelo) const { return bateria().contains(modelo); }
    void SetUp() override {
        const bool completo = qEnvironmentVariableIsSet("VALDORA_DIA_COMPLETO");
        if (!completo && !naBateria(GetParam()))
            GTEST_SKIP() << "modelo da bateria longa (VALDORA_DIA_COMPLETO=1)";
        ASSERT_TRUE(LojaModelo::problemas().isEmpty()) << LojaModelo::problemas().join('\n').toStdString();
        ASSERT_TRUE(copiaPasta(LojaModelo::raiz(), m_dir.path()));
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

    // The readings X and Z, the program left, and the day checked against the printer: what differs and what
    // the people at the screens met.
    QStringList fechaODia(Programa& p, Operador& op) {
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

// Cash with change, a discount, credit in three installments with a customer, an item cancelled, a coupon
// cancelled, a quantity of 0, the program killed between two items and started again, the readings X and
// Z with the mapa resumo: the tables, the cash book and the receivables agree with the printer.
TEST_P(DiaNoBalcaoTest, UmDiaDeVendasConfereComAImpressora) {
    const QString modelo = GetParam();
    Operador* op = nullptr;
    {
        // The owner chooses the printer; the program reads it at its next start.
        auto p = inicia(op);
        op->etapa = QStringLiteral("escolha da impressora");
        testsupport::EscolheImpressora(*op, modelo);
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
    QStringList tudo = fechaODia(*p, *op);
    // The owner chose COM1 in "Configura Porta".
    if (const QString porta = conferencia::PortaDaLoja(m_dir.path()); porta != QLatin1String("COM1"))
        tudo << QStringLiteral("os parâmetros guardam a porta %1, foi escolhida a COM1").arg(porta);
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

// The one-page counter screen ("Cupom 1" off in the adjustments) on a new shop: it opens with the focus on
// the product, and opened again after a sale it shows none of that sale's items; the day then agrees with
// the printer.
class FrenteDeCaixaTest : public DiaNoBalcaoTest {};

TEST_P(FrenteDeCaixaTest, AbreNoProdutoESemOsItensDaVendaAnterior) {
    Operador* op = nullptr;
    {
        auto p = inicia(op);
        op->etapa = QStringLiteral("escolha da impressora e da tela de uma página");
        testsupport::EscolheImpressora(*op, GetParam());
        // The new shop's products have no stock yet: this screen refuses such a sale unless allowed.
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
    }
    auto p = inicia(op);
    Balcao balcao(*op);
    // Product, offered price, quantity (leaving it registers the item), then the amount paid, the change and
    // the seller.
    const auto vende = [&](const QString& codigo, const QString& quantidade, const QString& pago) {
        op->teclas(codigo + QStringLiteral("{Enter}"));
        if (!op->foco(QStringLiteral("EditVlr"))) return;
        op->teclas(QStringLiteral("{Enter}"));
        if (!op->foco(QStringLiteral("Edit1"))) return;
        op->teclas(quantidade + QStringLiteral("{Enter}"));
        if (!op->foco(QStringLiteral("Edit_Produto"))) return;
        if (balcao.itensNaTela() != 1)
            op->nota(QStringLiteral("a grade mostra %1 itens na venda de um item").arg(balcao.itensNaTela()));
        op->teclas(QStringLiteral("{Enter}"));
        if (!op->foco(QStringLiteral("DBEdit_VlrPago"))) return;
        op->teclas(pago + QStringLiteral("{Enter}"));
        // The change shown, then the seller.
        if (!op->foco(QStringLiteral("DBEdit_troco"))) return;
        op->teclas(QStringLiteral("{Enter}"));
        if (!op->foco(QStringLiteral("wwDBLCD_vendedor"))) return;
        op->teclas(QStringLiteral("1{Enter}"));
        op->foco(QStringLiteral("Edit_Produto"), 30000);
    };
    const auto abre = [&] {
        op->clica(QStringLiteral("Cupom"));
        return op->tela(QStringLiteral("Venda_balcao1")) && op->foco(QStringLiteral("Edit_Produto"));
    };
    op->etapa = QStringLiteral("primeira abertura");
    if (abre()) {
        op->etapa = QStringLiteral("primeira venda");
        vende(QStringLiteral("123"), QStringLiteral("2"), QStringLiteral("60"));
        op->teclas(QStringLiteral("{F6}"));
        p->espera([](const QJsonObject& s) {
            return s.value(QStringLiteral("telas")).toArray().isEmpty() &&
                   !s.contains(QStringLiteral("modal"));
        });
        op->etapa = QStringLiteral("tela aberta de novo");
        if (abre()) {
            if (balcao.itensNaTela() != 0)
                op->nota(QStringLiteral("a tela aberta de novo mostra %1 itens da venda anterior")
                             .arg(balcao.itensNaTela()));
            op->etapa = QStringLiteral("segunda venda");
            vende(QStringLiteral("456"), QStringLiteral("1"), QStringLiteral("20"));
            op->teclas(QStringLiteral("{F6}"));
        }
    }
    op->semCaixas();
    testsupport::SaiDoPrograma(*op);
    m_problemas << p->erros();
    const conferencia::Resultado r = conferencia::ConfereDia(m_dir.path(), QStringLiteral("COM1"), QString());
    const QStringList tudo = problemas() + r.diferencas;
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// A shop weighing on a Toledo scale: the owner sets the scale in the parameters and its barcodes in the
// adjustments, the installer sets the printer's port to round. The cashier scans the label of 1,250 kg of
// cheese at 32,90 (41,125): the sale, the roll and the printer's memory hold it rounded, 41,13 (the shop
// without a scale, whose day is above, has it cut to 41,12), and the day agrees.
class DiaComBalancaTest : public DiaNoBalcaoTest {
protected:
    bool naBateria(const QString&) const override { return true; }
};

TEST_P(DiaComBalancaTest, ItemPesadoArredondadoComoAImpressora) {
    {
        QDir().mkpath(m_dir.path() + QStringLiteral("/c/Sistema/ecf"));
        QFile portas(m_dir.path() + QStringLiteral("/c/Sistema/ecf/Portas.ini"));
        ASSERT_TRUE(portas.open(QIODevice::WriteOnly));
        portas.write("[COM1]\nArredondamento=Arredonda\n");
    }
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
                         [](const ::testing::TestParamInfo<QString>& i) {
                             return QString(i.param).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
                         });

INSTANTIATE_TEST_SUITE_P(Modelos, FrenteDeCaixaTest, ::testing::Values(QStringLiteral("Epson")),
                         [](const ::testing::TestParamInfo<QString>& i) { return i.param.toStdString(); });

// The family-A edition's counter screen ("Brisca" in the adjustments) on a new shop: cash with a discount and
// change, a product picked in the product register with F4, credit with a customer, an item cancelled, the last coupon cancelled by its question, a quantity of 0, the program
// killed with a coupon open and the sale going on at the next opening; the stock each item took out and gave
// back, and the day agrees with the printer to the cent.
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
    escolheEdicao(op, QStringLiteral("Brisca"));
    const QString tela = QStringLiteral("Venda_balcaoBrisca");
    auto p = inicia(op);
    Balcao balcao(*op, tela);
    if (balcao.abreTela()) {
        confereTitulo(*p, *op, tela, QStringLiteral("Valdora - Frente de Caixa"));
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
        if (op->foco(QStringLiteral("Edit_Produto"))) {
            if (p->texto(QStringLiteral("Edit_Produto")) != QLatin1String("000456"))
                op->nota(QStringLiteral("o cadastro devolveu \"%1\" ao campo do produto")
                             .arg(p->texto(QStringLiteral("Edit_Produto"))));
            op->teclas(QStringLiteral("{Enter}"));
            if (op->foco(QStringLiteral("EditVlr"))) op->teclas(QStringLiteral("{Enter}"));
            if (op->foco(QStringLiteral("Edit1"))) op->teclas(QStringLiteral("1{Enter}"));
            if (op->foco(QStringLiteral("Bbtn_registra"))) op->teclas(QStringLiteral("{Enter}"));
            op->foco(QStringLiteral("Edit_Produto"));
            if (balcao.itensNaTela() != 2) op->nota(QStringLiteral("o produto do cadastro não entrou no cupom"));
        }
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
        balcao.fecha({.cliente = QStringLiteral("1"), .formaPagamento = QStringLiteral("3")});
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
        quedaComCupomAberto(p, op, balcao, tela);
    }
    QStringList tudo = fechaODia(*p, *op);
    // The stock of each product is what the day's sales still hold: 123 x 2 + 1, 456 x 1 + 2 (the 3 cancelled),
    // 789 x 1,25, 654 x 2 (the one of the cancelled coupon given back), 321 x 1.
    tudo << confereEstoques({QStringLiteral("000123 -4"), QStringLiteral("000321 -1"),
                             QStringLiteral("000456 -3"), QStringLiteral("000654 -2"),
                             QStringLiteral("000789 -1.25")});
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// The models the edition's day is asked on, and one of the library models (the port from "Configura Porta").
INSTANTIATE_TEST_SUITE_P(Modelos, DiaNoBalcaoEdicaoTest,
                         ::testing::Values(QStringLiteral("Bematech"), QStringLiteral("Bematech II"),
                                           QStringLiteral("Schalter"), QStringLiteral("Schalter30"),
                                           QStringLiteral("Bematech 2100")),
                         [](const ::testing::TestParamInfo<QString>& i) {
                             QString n = i.param;
                             return n.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
                         });

// The Pelt edition's counter screen ("Pelt" in the adjustments) on a new shop: 50,00 paid on 42,30, an item
// and a coupon cancelled (stock, titles and cash back), a credit sale with a down payment and 0 paid in three
// installments, the program killed with a coupon open and the sale going on; the sales file is VENT.TXT alone
// and the coupon day file has every coupon; the day agrees with the printer to the cent.
class DiaNoBalcaoPeltTest : public DiaNoBalcaoTest {
protected:
    const QStringList& bateria() const override {
        static const QStringList modelos = {QStringLiteral("Bematech"), QStringLiteral("Epson")};
        return modelos;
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
    Balcao balcao(*op, tela);
    if (balcao.abreTela()) {
        confereTitulo(*p, *op, tela, QStringLiteral("Venda Balcão - Bematech"));
        // 42,30 typed as the price, 50,00 paid.
        op->etapa = QStringLiteral("50,00 pagos em 42,30");
        balcao.abreCupom();
        op->teclas(QStringLiteral("123{Enter}"));
        if (op->foco(QStringLiteral("EditVlr"))) {
            op->teclas(QStringLiteral("42,30{Enter}"));
            if (op->foco(QStringLiteral("Edit1"))) op->teclas(QStringLiteral("1{Enter}"));
            if (op->foco(QStringLiteral("Bbtn_registra"))) op->teclas(QStringLiteral("{Enter}"));
            op->foco(QStringLiteral("Edit_Produto"));
        }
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
        quedaComCupomAberto(p, op, balcao, tela);
    }
    QStringList tudo = fechaODia(*p, *op);
    // 123 x 1 + 1, 456 x 2 (the 3 cancelled), 789 x 1,25 and 654 x 2, 321 given back with its coupon.
    tudo << confereEstoques({QStringLiteral("000123 -2"), QStringLiteral("000321 0"),
                             QStringLiteral("000456 -2"), QStringLiteral("000654 -2"),
                             QStringLiteral("000789 -1.25")});
    // The sales file of the last credit sale alone, no dated copy; the coupon file with four closed
    // coupons and the cancelled one.
    const QStringList zga = QDir(m_dir.path() + QStringLiteral("/c/ZGA")).entryList(QDir::Files, QDir::Name);
    if (zga.filter(QStringLiteral("VENT")) != QStringList{QStringLiteral("VENT.TXT")})
        tudo << QStringLiteral("arquivos em \\ZGA: %1").arg(zga.join(QLatin1String(", ")));
    QFile ecf(m_dir.path() + QStringLiteral("/c/ZGA/") + zga.filter(QStringLiteral("ECF")).value(0));
    if (ecf.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> l = ecf.readAll().split('\n');
        int trailers = 0, cancelados = 0;
        for (const QByteArray& r : l) {
            trailers += r.mid(18, 4) == "9999";
            cancelados += r.mid(18, 4) == "    ";
        }
        if (trailers != 4 || cancelados != 1)
            tudo << QStringLiteral("o arquivo de cupons tem %1 cupons fechados e %2 cancelados")
                        .arg(trailers)
                        .arg(cancelados);
    } else {
        tudo << QStringLiteral("sem arquivo de cupons do dia");
    }
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modelos, DiaNoBalcaoPeltTest,
                         ::testing::Values(QStringLiteral("Bematech"), QStringLiteral("Epson")),
                         [](const ::testing::TestParamInfo<QString>& i) { return i.param.toStdString(); });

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

} // namespace
