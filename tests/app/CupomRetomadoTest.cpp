// A coupon the program was killed with, resumed at the next start and closed in cash with change under the
// at-sight form the closing page offers ("000000", whose one title goes once the coupon closes), on the
// standard screen, the family-A edition, the Pelt and the Urano, through the real program's windows on a new
// shop: the sale keeps the amount typed and its change, the printer is tendered that amount and prints that
// change, and the cash book takes the total, all to the cent.
#include "LojaDoBalcao.h"
#include "support/Loja.h"
#include "support/conferencia/ConfereDia.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <tuple>
#include <utility>

namespace cupomretomado {

using testsupport::Balcao;
using testsupport::Operador;

struct Fechamento {
    const char* nome;
    const char* impressora;
    const char* edicao; // "Versões" in the adjustments; empty: the standard screen
    const char* tela;
    // Products sold before the kill and after it (code, quantity), then the amount typed as paid; the
    // total, the amount paid and the change in cents.
    const char *antes, *depois, *digitado;
    qint64 total, pago, troco;
};

void PrintTo(const Fechamento& c, std::ostream* os) {
    *os << c.nome;
}

class CupomRetomadoTest : public testsupport::LojaCopiadaTest,
                          public ::testing::WithParamInterface<Fechamento> {
protected:
    CupomRetomadoTest() : LojaCopiadaTest(testsupport::kUsuarioDoBalcao, testsupport::kSenhaDoBalcao) {}
    void SetUp() override {
        copia(testsupport::LojaDoBalcao().raiz(), testsupport::LojaDoBalcao().problemas());
    }

    // The Urano installation: the printer's rate file its installer keeps, the products under the printer's
    // rate registers ("Sit. Tributária") and those registers loaded through its set-up screen.
    void preparaUrano(Operador& op) {
        QFile aliquotas(raiz() + QStringLiteral("/c/Sistema/Aliquotas.txt"));
        ASSERT_TRUE(aliquotas.open(QIODevice::WriteOnly));
        aliquotas.write("18,00\r\n07,00\r\n");
        aliquotas.close();
        op.clica(QStringLiteral("Produtos"));
        if (op.tela(QStringLiteral("Tcad_produto"))) {
            for (const auto& [codigo, nome, preco, icms, registro] :
                 {std::tuple{"000901", "TABUA PINUS 3M", "12,50", "7", "06"},
                  std::tuple{"000902", "PREGO 18X27", "1,99", "18", "07"}})
                testsupport::CadastraProduto(op, {QLatin1String(codigo),
                                                  QLatin1String(nome),
                                                  QStringLiteral("UN"),
                                                  QLatin1String(preco),
                                                  QStringLiteral("Tributado"),
                                                  QLatin1String(icms),
                                                  QStringLiteral("1"),
                                                  QStringLiteral("1"),
                                                  {},
                                                  {},
                                                  QLatin1String(registro)});
        }
        testsupport::SaiDaTela(op, QStringLiteral("Tcad_produto"));
        const auto janela = [&op](const char* campo, const char* valor) {
            return op.programa.espera([campo, valor](const QJsonObject& s) {
                return s.value(QStringLiteral("modal")).toObject().value(QLatin1String(campo)).toString() ==
                       QString::fromUtf8(valor);
            });
        };
        op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Configura Impressora Fiscal")});
        ASSERT_TRUE(janela("nome", "Config_Urano"));
        op.clica(QStringLiteral("BitBtn4"));
        ASSERT_TRUE(janela("titulo", "Consulta de Alíquotas - Urano"));
        for (const auto& [registro, taxa] : {std::pair{"06", "0700"}, std::pair{"07", "1800"}}) {
            op.preenche(QStringLiteral("MaskEdit1"), QLatin1String(registro));
            op.preenche(QStringLiteral("MaskEdit2"), QLatin1String(taxa));
            op.clica(QStringLiteral("BitBtn1"));
            op.semCaixas();
        }
        op.clica(QStringLiteral("BitBtn2"));
        ASSERT_TRUE(janela("titulo", "Configura Impressora Fiscal"));
        op.clica(QStringLiteral("Sair"));
        op.semCaixas();
    }

    // The printer, negative stock and the edition chosen by the owner; the Pelt's accounting folder and its
    // batch, which its screen always writes.
    void preparaLoja() {
        Operador* op = nullptr;
        auto p = inicia(op, QStringLiteral("impressora e edição"));
        testsupport::EscolheImpressora(*op, QLatin1String(GetParam().impressora));
        testsupport::PermiteEstoqueNegativo(*op);
        if (*GetParam().edicao) testsupport::EscolheEdicao(*op, QLatin1String(GetParam().edicao));
        // The at-sight form the closing page offers, "000000", as shops register it: one term, of 0 days.
        p->menu({QStringLiteral("Cadastros"), QStringLiteral("Referenciais"),
                 QStringLiteral("Forma de Pagamento")});
        if (op->tela(QStringLiteral("Tcad_fpagto")) &&
            testsupport::Incluir(*op, QStringLiteral("0"), QStringLiteral("DBEdit_NOME"))) {
            op->teclas(QStringLiteral("A VISTA"));
            testsupport::Grava(*op);
            op->clica(QStringLiteral("Manutenção"));
            if (op->foco(QStringLiteral("DBEdit_NOME"))) {
                op->clica(QStringLiteral("wwDBGrid_prazos"));
                op->teclas(QStringLiteral("{Down}0"));
                testsupport::Grava(*op);
            }
        }
        testsupport::SaiDaTela(*op, QStringLiteral("Tcad_fpagto"));
        if (QLatin1String(GetParam().impressora) == QLatin1String("Urano")) {
            ASSERT_NO_FATAL_FAILURE(preparaUrano(*op));
        }
        termina(p, *op);
        QDir().mkpath(raiz() + QStringLiteral("/c/ZGA"));
        QFile bat(raiz() + QStringLiteral("/c/zga050.bat"));
        ASSERT_TRUE(bat.open(QIODevice::WriteOnly));
        bat.write("#!/bin/sh\nexit 0\n");
        bat.close();
        bat.setPermissions(bat.permissions() | QFile::ExeOwner);
    }
};

TEST_P(CupomRetomadoTest, GuardaETransmiteOValorPagoDigitado) {
    const Fechamento& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(preparaLoja());
    const QString tela = QLatin1String(c.tela);
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("cupom aberto"));
    QString cupom;
    {
        Balcao balcao(*op, tela);
        ASSERT_TRUE(balcao.abreTela() && balcao.abreCupom()) << problemas().join('\n').toStdString();
        const QStringList item = QString::fromLatin1(c.antes).split(QLatin1Char(' '));
        balcao.item(item.value(0), item.value(1));
        cupom = balcao.cupomNaTela();
    }
    p->mata();
    p = inicia(op, QStringLiteral("cupom retomado"));
    {
        Balcao balcao(*op, tela);
        ASSERT_TRUE(balcao.abreTela(QStringLiteral("Edit_Produto"))) << problemas().join('\n').toStdString();
        EXPECT_EQ(balcao.cupomNaTela(), cupom);
        const QStringList item = QString::fromLatin1(c.depois).split(QLatin1Char(' '));
        balcao.item(item.value(0), item.value(1));
        // The at-sight form the page offers taken as it is, its one title made.
        balcao.fecha({.pago = QLatin1String(c.digitado), .formaPagamento = QStringLiteral("0")});
        balcao.sai();
    }
    termina(p, *op);
    EXPECT_TRUE(problemas().isEmpty()) << problemas().join('\n').toStdString();

    const auto emCentavos = [](const char* campos) {
        return QStringLiteral("CAST(ROUND(%1 * 100) AS INTEGER)").arg(QLatin1String(campos));
    };
    EXPECT_EQ(consulta(QStringLiteral("SELECT %1, %2, %3 FROM VENDDEVO")
                           .arg(emCentavos("TOT_NOTA"), emCentavos("VLR_PAGO"), emCentavos("TROCO"))),
              QStringList{QStringLiteral("%1|%2|%3").arg(c.total).arg(c.pago).arg(c.troco)});
    EXPECT_EQ(consulta(QStringLiteral("SELECT %1 FROM TBLCAIXA").arg(emCentavos("SUM(VALOR)"))),
              QStringList{QString::number(c.total)});
    const conferencia::Resultado r = conferencia::ConfereDia(raiz(), QStringLiteral("COM1"), QString());
    EXPECT_TRUE(r.confere()) << r.diferencas.join('\n').toStdString();
    ASSERT_EQ(r.bobina.cupons.size(), 1);
    const conferencia::CupomBobina& papel = r.bobina.cupons.first();
    EXPECT_TRUE(papel.fechado);
    EXPECT_EQ(papel.total, c.total);
    EXPECT_EQ(papel.pago(), c.pago);
    EXPECT_EQ(papel.troco, c.troco);
}

INSTANTIATE_TEST_SUITE_P(
    Fechamentos, CupomRetomadoTest,
    ::testing::Values(
        Fechamento{"Padrao", "Bematech 2100", "", "Venda_balcao", "123 1", "456 1", "50", 2787, 5000, 2213},
        Fechamento{"FamiliaA", "Bematech 2100", "Brisca", "Venda_balcaoBrisca", "123 1", "456 1", "50", 2787,
                   5000, 2213},
        Fechamento{"Pelt", "Bematech", "Pelt", "Venda_balcaoPelt", "123 1", "456 1", "50", 2787, 5000, 2213},
        Fechamento{"Urano", "Urano", "Narvok", "Venda_Urano", "000901 1", "000902 1", "50", 1449, 5000,
                   3551}),
    [](const ::testing::TestParamInfo<Fechamento>& i) { return std::string(i.param.nome); });

} // namespace cupomretomado
