// Cash, bank and stock postings: the day rows, their running balances, the movement rows, the two cash
// books kept apart, a posting cut short by a killed workstation and two workstations posting at once.
#include "../platform/bde/EngineTest.h"
#include "core/SharedTables.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/win/Clock.h"
#include "support/Child.h"
#include "support/TestRoot.h"

#include <QDate>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace core;
using rtl::Currency;

namespace lancamentos_test {

void abreTabela(bde::Table& t, const char* nome) {
    t.SetDatabaseName(sharedTableDatabase(nome));
    t.SetTableName(nome);
    t.Open();
}

Currency reais(double v) {
    return Currency::fromDouble(v);
}

QDate marco(int dia) {
    return QDate(2026, 3, dia);
}

// The firm's tables for postings: the accounts plan, the parameters and the bank operations.
struct Cadastros {
    bde::Table plano, parametros, operacoes;

    void abre() {
        abreTabela(plano, "PLANOCTA.DB");
        abreTabela(parametros, "PARAMETR.DB");
        abreTabela(operacoes, "ACADOPBC.DB");
    }
    void conta(const QString& codigo, const QString& debCre) {
        plano.Append();
        plano.FieldByName("CODIGO").SetAsString(codigo);
        plano.FieldByName("DEB_CRE").SetAsString(debCre);
        plano.Post();
    }
    void operacao(const QString& codigo, const QString& debCre) {
        operacoes.Append();
        operacoes.FieldByName("CODIGO").SetAsString(codigo);
        operacoes.FieldByName("DEBI_CRED").SetAsString(debCre);
        operacoes.Post();
    }
    void parametrosPadrao() {
        parametros.Append();
        parametros.FieldByName("RAZAO_SOCIAL").SetAsString("LOJA");
        parametros.FieldByName("CAIX_DEBI").SetAsString("Saída");
        parametros.FieldByName("CAIX_CRED").SetAsString("Entrada");
        parametros.FieldByName("OPER_DEBI").SetAsString("Saída");
        parametros.FieldByName("OPER_CRED").SetAsString("Entrada");
        parametros.Post();
    }
    // Accounts "1.01.001" brings money in, "2.01.001" takes it out; operations "DEP" and "SAQ" likewise.
    void padrao() {
        abre();
        parametrosPadrao();
        conta("1.01.001", "Crédito");
        conta("2.01.001", "Débito");
        operacao("DEP", "Crédito");
        operacao("SAQ", "Débito");
    }
};

struct Dia {
    QDate data;
    double credito, debito, saldo;
    QString livro;
};

void diaDeCaixa(bde::Table& saldos, const Dia& d) {
    saldos.Append();
    saldos.FieldByName("DT_CAIXA").SetAsDate(d.data);
    saldos.FieldByName("CREDITO").SetAsFloat(d.credito);
    saldos.FieldByName("DEBITO").SetAsFloat(d.debito);
    saldos.FieldByName("SALDO").SetAsFloat(d.saldo);
    if (!d.livro.isEmpty()) saldos.FieldByName("AUXILIAR").SetAsString(d.livro);
    saldos.Post();
}

// Every cash day row, in date order, as (date, credit, debit, balance, book); read through a cursor of
// its own, whatever the routine left on the posting's dataset.
std::vector<Dia> diasDoCaixa(const bde::Table& postado) {
    std::vector<Dia> out;
    bde::Table saldos;
    saldos.SetDatabaseName(postado.DatabaseName());
    saldos.SetTableName(postado.TableName());
    saldos.Open();
    saldos.SetIndexFieldNames("DT_CAIXA");
    for (saldos.First(); !saldos.Eof(); saldos.Next())
        out.push_back({saldos.FieldByName("DT_CAIXA").AsDate(), saldos.FieldByName("CREDITO").AsFloat(),
                       saldos.FieldByName("DEBITO").AsFloat(), saldos.FieldByName("SALDO").AsFloat(),
                       saldos.FieldByName("AUXILIAR").AsString()});
    // Two books' rows of one day in a fixed order: the main book's first.
    std::stable_sort(out.begin(), out.end(), [](const Dia& a, const Dia& b) {
        return std::tie(a.data, a.livro) < std::tie(b.data, b.livro);
    });
    return out;
}

void esperaDias(bde::Table& saldos, const std::vector<Dia>& esperados) {
    const std::vector<Dia> dias = diasDoCaixa(saldos);
    ASSERT_EQ(dias.size(), esperados.size());
    for (size_t i = 0; i < dias.size(); ++i) {
        SCOPED_TRACE((dias[i].data.toString("dd/MM") + " " + dias[i].livro).toStdString());
        EXPECT_EQ(dias[i].data, esperados[i].data);
        EXPECT_EQ(dias[i].livro, esperados[i].livro);
        EXPECT_DOUBLE_EQ(dias[i].credito, esperados[i].credito);
        EXPECT_DOUBLE_EQ(dias[i].debito, esperados[i].debito);
        EXPECT_DOUBLE_EQ(dias[i].saldo, esperados[i].saldo);
    }
}

class LancamentosTest : public bdetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        declareSharedTables();
        cad.padrao();
        abreTabela(saldos, "SLDCAIXA.DB");
        abreTabela(caixa, "TBLCAIXA.DB");
    }
    void TearDown() override {
        win::Clock::resetOffset();
        EngineTest::TearDown();
    }

    // The main book: 50 in on 5 March, 20 out on 15 March, 10 in on 20 March; the second book "1"
    // holds days of its own in between.
    void caixaComTresDias() {
        diaDeCaixa(saldos, {marco(5), 50, 0, 50, ""});
        diaDeCaixa(saldos, {marco(10), 999, 0, 999, "1"});
        diaDeCaixa(saldos, {marco(15), 0, 20, 30, ""});
        diaDeCaixa(saldos, {marco(16), 0, 9, 990, "1"});
        diaDeCaixa(saldos, {marco(20), 10, 0, 40, ""});
    }
    void incluiCaixa(const QString& conta, QDate d, double valor) {
        AtualizaSaldoCaixa("INCLUSAO", conta, "", d, QDate(), reais(valor), Currency(), cad.plano,
                           cad.parametros, saldos);
    }

    Cadastros cad;
    bde::Table saldos, caixa;
};

// ---------------------------------------------------------------- cash balances

TEST_P(LancamentosTest, ANewDayCarriesThePreviousBalanceAndRaisesEveryLaterOne) {
    caixaComTresDias();
    incluiCaixa("1.01.001", marco(10), 100);
    esperaDias(saldos, {
                           {marco(5), 50, 0, 50, ""},
                           {marco(10), 100, 0, 150, ""},
                           {marco(10), 999, 0, 999, "1"}, // the second book's day is another row
                           {marco(15), 0, 20, 130, ""},
                           {marco(16), 0, 9, 990, "1"},
                           {marco(20), 10, 0, 140, ""},
                       });
    // A day before every other starts from nothing.
    incluiCaixa("2.01.001", marco(1), 5);
    esperaDias(saldos, {
                           {marco(1), 0, 5, -5, ""},
                           {marco(5), 50, 0, 45, ""},
                           {marco(10), 100, 0, 145, ""},
                           {marco(10), 999, 0, 999, "1"},
                           {marco(15), 0, 20, 125, ""},
                           {marco(16), 0, 9, 990, "1"},
                           {marco(20), 10, 0, 135, ""},
                       });
}

TEST_P(LancamentosTest, TheAccountAndTheParametersGiveTheDirection) {
    const struct {
        const char *debCre, *caixDebi, *caixCred;
        bool credito;
    } casos[] = {
        {"Débito", "Saída", "Entrada", false},
        {"Débito", "Entrada", "Entrada", true},
        {"Débito", "", "", true},
        {"Crédito", "Saída", "Entrada", true},
        {"Crédito", "Saída", "Saída", false},
        {"Crédito", "", "", false},
        {"Outro", "Saída", "Entrada", true}, // anything but "Débito" follows CAIX_CRED
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.debCre) + " " + c.caixDebi + " " + c.caixCred);
        saldos.EmptyTable();
        cad.plano.EmptyTable();
        cad.conta("9.99.999", QString::fromUtf8(c.debCre));
        cad.parametros.Edit();
        cad.parametros.FieldByName("CAIX_DEBI").SetAsString(QString::fromUtf8(c.caixDebi));
        cad.parametros.FieldByName("CAIX_CRED").SetAsString(QString::fromUtf8(c.caixCred));
        cad.parametros.Post();
        incluiCaixa("9.99.999", marco(3), 12.34);
        if (c.credito)
            esperaDias(saldos, {{marco(3), 12.34, 0, 12.34, ""}});
        else
            esperaDias(saldos, {{marco(3), 0, 12.34, -12.34, ""}});
    }
}

TEST_P(LancamentosTest, AChangeTakesThePreviousPostingBackAndPostsTheNewOne) {
    diaDeCaixa(saldos, {marco(8), 20, 0, 20, ""});
    diaDeCaixa(saldos, {marco(10), 30, 0, 50, ""});
    diaDeCaixa(saldos, {marco(14), 0, 5, 45, ""});
    // 30 on 10 March becomes 40 on 12 March.
    AtualizaSaldoCaixa("ALTERACAO", "1.01.001", "1.01.001", marco(12), marco(10), reais(40), reais(30),
                       cad.plano, cad.parametros, saldos);
    esperaDias(saldos, {
                           {marco(8), 20, 0, 20, ""},
                           {marco(10), 0, 0, 20, ""},
                           {marco(12), 40, 0, 60, ""},
                           {marco(14), 0, 5, 55, ""},
                       });
    // Back to the same day under an outgoing account.
    AtualizaSaldoCaixa("ALTERACAO", "2.01.001", "1.01.001", marco(10), marco(12), reais(7.5), reais(40),
                       cad.plano, cad.parametros, saldos);
    esperaDias(saldos, {
                           {marco(8), 20, 0, 20, ""},
                           {marco(10), 0, 7.5, 12.5, ""},
                           {marco(12), 0, 0, 12.5, ""},
                           {marco(14), 0, 5, 7.5, ""},
                       });
}

TEST_P(LancamentosTest, ADeletionTakesThePostingBackAndKeepsTheDay) {
    caixaComTresDias();
    incluiCaixa("1.01.001", marco(10), 100);
    AtualizaSaldoCaixa("EXCLUSAO", "1.01.001", "", marco(10), QDate(), reais(100), Currency(), cad.plano,
                       cad.parametros, saldos);
    esperaDias(saldos, {
                           {marco(5), 50, 0, 50, ""},
                           {marco(10), 0, 0, 50, ""},
                           {marco(10), 999, 0, 999, "1"},
                           {marco(15), 0, 20, 30, ""},
                           {marco(16), 0, 9, 990, "1"},
                           {marco(20), 10, 0, 40, ""},
                       });
    // A deletion on a day without a row writes nothing.
    AtualizaSaldoCaixa("EXCLUSAO", "1.01.001", "", marco(11), QDate(), reais(100), Currency(), cad.plano,
                       cad.parametros, saldos);
    EXPECT_EQ(saldos.RecordCount(), 6);
}

TEST_P(LancamentosTest, TheSecondBookKeepsAndCarriesOnlyItsOwnDays) {
    caixaComTresDias();
    // The second book's posting on a day the main book holds gets a row of its own; the screen restricts
    // the shared dataset to its book first, as the second-book screens do.
    saldos.SetFilter("AUXILIAR = '1'");
    saldos.SetFiltered(true);
    AtualizaSaldoCaixaAux("INCLUSAO", "1.01.001", "", marco(15), QDate(), reais(1), Currency(), "1",
                          cad.plano, cad.parametros, saldos);
    esperaDias(saldos, {
                           {marco(5), 50, 0, 50, ""},
                           {marco(10), 999, 0, 999, "1"},
                           {marco(15), 0, 20, 30, ""},
                           {marco(15), 1, 0, 1000, "1"},
                           {marco(16), 0, 9, 991, "1"},
                           {marco(20), 10, 0, 40, ""},
                       });
    EXPECT_TRUE(saldos.Filtered()); // given back as it was
    // And one of the main book on a day of the second book's leaves that book alone, even through the
    // dataset still restricted to the second book.
    incluiCaixa("2.01.001", marco(16), 3);
    incluiCaixa("2.01.001", marco(16), 0);
    saldos.SetFiltered(false);
    esperaDias(saldos, {
                           {marco(5), 50, 0, 50, ""},
                           {marco(10), 999, 0, 999, "1"},
                           {marco(15), 0, 20, 30, ""},
                           {marco(15), 1, 0, 1000, "1"},
                           {marco(16), 0, 3, 27, ""},
                           {marco(16), 0, 9, 991, "1"},
                           {marco(20), 10, 0, 37, ""},
                       });
}

TEST_P(LancamentosTest, AnUnknownAccountOrOperationWritesNothing) {
    caixaComTresDias();
    EXPECT_THROW(incluiCaixa("7.77.777", marco(10), 1), Exception);
    // In a change, the new account is checked after the old posting was taken back: all of it is undone.
    EXPECT_THROW(AtualizaSaldoCaixa("ALTERACAO", "7.77.777", "1.01.001", marco(5), marco(5), reais(1),
                                    reais(50), cad.plano, cad.parametros, saldos),
                 Exception);
    EXPECT_THROW(AtualizaSaldoCaixa("INCLUIR", "1.01.001", "", marco(5), QDate(), reais(1), Currency(),
                                    cad.plano, cad.parametros, saldos),
                 Exception);
    EXPECT_EQ(saldos.State(), bde::DataSetState::Browse);
    esperaDias(saldos, {
                           {marco(5), 50, 0, 50, ""},
                           {marco(10), 999, 0, 999, "1"},
                           {marco(15), 0, 20, 30, ""},
                           {marco(16), 0, 9, 990, "1"},
                           {marco(20), 10, 0, 40, ""},
                       });
}

TEST_P(LancamentosTest, TheLedgerKeepsItsBalancesWithTheSameRoutine) {
    bde::Table contas;
    abreTabela(contas, "Sldconta.db");
    AtualizaSaldoCaixa("INCLUSAO", "1.01.001", "", marco(9), QDate(), reais(80), Currency(), cad.plano,
                       cad.parametros, contas);
    AtualizaSaldoCaixa("INCLUSAO", "2.01.001", "", marco(4), QDate(), reais(30), Currency(), cad.plano,
                       cad.parametros, contas);
    contas.SetIndexFieldNames("DT_CAIXA");
    contas.First();
    EXPECT_DOUBLE_EQ(contas.FieldByName("SALDO").AsFloat(), -30);
    contas.Next();
    EXPECT_DOUBLE_EQ(contas.FieldByName("SALDO").AsFloat(), 50);
    EXPECT_EQ(saldos.RecordCount(), 0);
}

// ---------------------------------------------------------------- cash movement rows

struct Movimento {
    QString documento;
    int controle;
    double valor;
    QString livro;
};

std::vector<Movimento> movimentosDoCaixa(bde::Table& caixa) {
    std::vector<Movimento> out;
    caixa.SetIndexFieldNames("CTRL_LCTS");
    for (caixa.First(); !caixa.Eof(); caixa.Next())
        out.push_back({caixa.FieldByName("DOCUMENTO").AsString(), caixa.FieldByName("CTRL_LCTS").AsInteger(),
                       caixa.FieldByName("VALOR").AsFloat(), caixa.FieldByName("AUXILIAR").AsString()});
    std::sort(out.begin(), out.end(), [](const Movimento& a, const Movimento& b) {
        return std::tie(a.controle, a.livro) < std::tie(b.controle, b.livro);
    });
    return out;
}

TEST_P(LancamentosTest, CashMovementsAreFoundByTheirOwnControlNumber) {
    win::Clock::setNow(QDateTime(QDate(2026, 3, 21), QTime(9, 0)));
    auto grava = [&](const char* doc, int ctrl, double valor, const char* op = "INCLUSAO") {
        GravaMovCaixa(caixa, cad.plano, doc, marco(20), "R$", "001", "VENDA", "1.01.001", op, reais(valor), 3,
                      2026, ctrl);
    };
    grava("NF100", 501, 10);
    grava("NF100", 502, 20); // a second posting of the same document is a row of its own
    grava("NF100", 501, 15, "ALTERACAO");
    ASSERT_EQ(movimentosDoCaixa(caixa).size(), 2u);
    EXPECT_DOUBLE_EQ(movimentosDoCaixa(caixa)[0].valor, 15);
    EXPECT_DOUBLE_EQ(movimentosDoCaixa(caixa)[1].valor, 20);
    grava("NF100", 502, 0, "EXCLUSAO");
    grava("NF100", 777, 0, "EXCLUSAO"); // no row: nothing written
    const auto resto = movimentosDoCaixa(caixa);
    ASSERT_EQ(resto.size(), 1u);
    EXPECT_EQ(resto[0].controle, 501);

    // The row as written: stamped today with the day's next register, the account's DEB_CRE copied.
    caixa.First();
    EXPECT_EQ(caixa.FieldByName("DATAMOV").AsDate(), QDate(2026, 3, 21));
    EXPECT_EQ(caixa.FieldByName("REG").AsString(), "000001");
    EXPECT_EQ(caixa.FieldByName("DATA").AsDate(), marco(20));
    EXPECT_EQ(caixa.FieldByName("DEB_CRE").AsString(), "Crédito");
    EXPECT_EQ(caixa.FieldByName("MOEDA").AsString(), "R$");
    EXPECT_EQ(caixa.FieldByName("HISTORIC").AsString(), "001");
    EXPECT_EQ(caixa.FieldByName("COMP_HIS").AsString(), "VENDA");
    EXPECT_EQ(caixa.FieldByName("CONTA").AsString(), "1.01.001");
    EXPECT_EQ(caixa.FieldByName("MES_FG").AsInteger(), 3);
    EXPECT_EQ(caixa.FieldByName("ANO_FG").AsInteger(), 2026);
    EXPECT_TRUE(caixa.FieldByName("AUXILIAR").IsNull());
    grava("NF101", 503, 1);
    caixa.Locate("CTRL_LCTS", {503});
    EXPECT_EQ(caixa.FieldByName("REG").AsString(), "000002");
    EXPECT_THROW(grava("NF102", 504, 1, "GRAVAR"), Exception);
}

TEST_P(LancamentosTest, TheTwoBooksControlNumbersNeverMeet) {
    auto principal = [&](int ctrl, double valor, const char* op) {
        GravaMovCaixa(caixa, cad.plano, "D1", marco(20), "", "", "", "1.01.001", op, reais(valor), 3, 2026,
                      ctrl);
    };
    auto segundo = [&](int ctrl, double valor, const char* op) {
        GravaMovCaixaAux(caixa, cad.plano, "D1", marco(20), "", "", "", "1.01.001", op, "1", reais(valor), 3,
                         2026, ctrl);
    };
    principal(7, 10, "INCLUSAO");
    segundo(7, 20, "INCLUSAO"); // its own counter gave the same number
    segundo(7, 25, "ALTERACAO");
    auto m = movimentosDoCaixa(caixa);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].livro, "");
    EXPECT_DOUBLE_EQ(m[0].valor, 10);
    EXPECT_EQ(m[1].livro, "1");
    EXPECT_DOUBLE_EQ(m[1].valor, 25);
    principal(7, 0, "EXCLUSAO");
    m = movimentosDoCaixa(caixa);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].livro, "1");
    // An account that is not registered writes nothing.
    EXPECT_THROW(GravaMovCaixa(caixa, cad.plano, "D2", marco(20), "", "", "", "5.55.555", "INCLUSAO",
                               reais(1), 3, 2026, 8),
                 Exception);
    EXPECT_EQ(caixa.RecordCount(), 1);
    EXPECT_EQ(caixa.State(), bde::DataSetState::Browse);
}

// ---------------------------------------------------------------- bank

struct DiaDeConta {
    const char *banco, *agencia, *conta;
    QDate data;
    double credito, debito, saldo;
};

std::vector<DiaDeConta> diasDoBanco(bde::Table& saldos) {
    static QList<QByteArray> textos; // keeps the texts the rows point at
    std::vector<DiaDeConta> out;
    saldos.SetIndexFieldNames("BANCO;AGENCIA;CTA_CORR;DT_SALDO");
    for (saldos.First(); !saldos.Eof(); saldos.Next()) {
        textos << saldos.FieldByName("BANCO").AsString().toLatin1()
               << saldos.FieldByName("AGENCIA").AsString().toLatin1()
               << saldos.FieldByName("CTA_CORR").AsString().toLatin1();
        out.push_back({textos[textos.size() - 3].constData(), textos[textos.size() - 2].constData(),
                       textos.last().constData(), saldos.FieldByName("DT_SALDO").AsDate(),
                       saldos.FieldByName("CREDITO").AsFloat(), saldos.FieldByName("DEBITO").AsFloat(),
                       saldos.FieldByName("SALDO").AsFloat()});
    }
    return out;
}

void esperaContas(bde::Table& saldos, const std::vector<DiaDeConta>& esperados) {
    const auto dias = diasDoBanco(saldos);
    ASSERT_EQ(dias.size(), esperados.size());
    for (size_t i = 0; i < dias.size(); ++i) {
        SCOPED_TRACE(std::string(dias[i].conta) + " " + dias[i].data.toString("dd/MM").toStdString());
        EXPECT_STREQ(dias[i].banco, esperados[i].banco);
        EXPECT_STREQ(dias[i].agencia, esperados[i].agencia);
        EXPECT_STREQ(dias[i].conta, esperados[i].conta);
        EXPECT_EQ(dias[i].data, esperados[i].data);
        EXPECT_DOUBLE_EQ(dias[i].credito, esperados[i].credito);
        EXPECT_DOUBLE_EQ(dias[i].debito, esperados[i].debito);
        EXPECT_DOUBLE_EQ(dias[i].saldo, esperados[i].saldo);
    }
}

class BancoTest : public LancamentosTest {
protected:
    void SetUp() override {
        LancamentosTest::SetUp();
        if (HasFatalFailure()) return;
        abreTabela(contas, "SALDOCTA.DB");
        abreTabela(movb, "ACADMOVB.DB");
    }
    // A bank movement row as the movement screen leaves it current.
    void movimento(const char* conta, const char* operacao, QDate d, double valor) {
        movb.Append();
        movb.FieldByName("BANCO").SetAsString("001");
        movb.FieldByName("AGENCIA").SetAsString("1234");
        movb.FieldByName("CTA_CORR").SetAsString(conta);
        movb.FieldByName("OPERACAO").SetAsString(operacao);
        movb.FieldByName("DATA").SetAsDate(d);
        movb.FieldByName("VALOR").SetAsFloat(valor);
        movb.Post();
    }
    void saldoBanco(const char* op, const QString& opAnt = {}, const QString& contaAnt = {},
                    QDate dataAnt = {}, double valorAnt = 0) {
        AtualizaSaldoBanco(op, opAnt, "001", dataAnt, reais(valorAnt), "1234", contaAnt, cad.operacoes,
                           cad.parametros, movb, contas);
    }
    bde::Table contas, movb;
};

TEST_P(BancoTest, TwoAccountsOfOneBankNeverCarryIntoEachOther) {
    movimento("111", "DEP", marco(10), 100);
    saldoBanco("INCLUSAO");
    movimento("222", "DEP", marco(5), 70);
    saldoBanco("INCLUSAO");
    movimento("111", "SAQ", marco(2), 30);
    saldoBanco("INCLUSAO");
    movimento("222", "SAQ", marco(12), 20);
    saldoBanco("INCLUSAO");
    esperaContas(contas, {
                             {"001", "1234", "111", marco(2), 0, 30, -30},
                             {"001", "1234", "111", marco(10), 100, 0, 70},
                             {"001", "1234", "222", marco(5), 70, 0, 70},
                             {"001", "1234", "222", marco(12), 0, 20, 50},
                         });
    // The movement of 20 on account 222 becomes 25 on account 111 on 11 March.
    movb.Edit();
    movb.FieldByName("CTA_CORR").SetAsString("111");
    movb.FieldByName("DATA").SetAsDate(marco(11));
    movb.FieldByName("VALOR").SetAsFloat(25);
    movb.Post();
    saldoBanco("ALTERACAO", "SAQ", "222 ", marco(12), 20); // as a screen may hand it, with a blank
    esperaContas(contas, {
                             {"001", "1234", "111", marco(2), 0, 30, -30},
                             {"001", "1234", "111", marco(10), 100, 0, 70},
                             {"001", "1234", "111", marco(11), 0, 25, 45},
                             {"001", "1234", "222", marco(5), 70, 0, 70},
                             {"001", "1234", "222", marco(12), 0, 0, 70},
                         });
    // Deleting the deposit of 10 March, while its row is still current.
    movb.Locate("VALOR", {100.0});
    saldoBanco("EXCLUSAO");
    esperaContas(contas, {
                             {"001", "1234", "111", marco(2), 0, 30, -30},
                             {"001", "1234", "111", marco(10), 0, 0, -30},
                             {"001", "1234", "111", marco(11), 0, 25, -55},
                             {"001", "1234", "222", marco(5), 70, 0, 70},
                             {"001", "1234", "222", marco(12), 0, 0, 70},
                         });
}

TEST_P(BancoTest, ThePaymentOfATitlePostsPaidPlusInterestLessDiscount) {
    for (const char* tabela : {"CTARECEB.DB", "CTAPAGAR.DB"}) {
        SCOPED_TRACE(tabela);
        contas.EmptyTable();
        bde::Table titulos;
        abreTabela(titulos, tabela);
        titulos.Append();
        titulos.FieldByName("BANCO").SetAsString("001");
        titulos.FieldByName("AGENCIA").SetAsString("1234");
        titulos.FieldByName("CTA_CORR").SetAsString("111");
        titulos.FieldByName("OPERACAO").SetAsString("DEP");
        titulos.FieldByName("DT_PAGTO").SetAsDate(marco(6));
        titulos.FieldByName("VL_PAGTO").SetAsFloat(100);
        titulos.FieldByName("VL_JUROS").SetAsFloat(5);
        titulos.FieldByName("VL_DESCONTO").SetAsFloat(2);
        titulos.FieldByName("VALOR").SetAsFloat(999); // the title's own value is not the payment
        titulos.Post();
        AtualizaSaldoBanco("INCLUSAO", "", "", QDate(), Currency(), "", "", cad.operacoes, cad.parametros,
                           titulos, contas);
        esperaContas(contas, {{"001", "1234", "111", marco(6), 103, 0, 103}});
    }
}

TEST_P(BancoTest, AnUnknownOperationWritesNothing) {
    movimento("111", "XXX", marco(10), 100);
    EXPECT_THROW(saldoBanco("INCLUSAO"), Exception);
    EXPECT_EQ(contas.RecordCount(), 0);
}

TEST_P(BancoTest, BankMovementRowsAreWrittenAndDeletedByControlNumber) {
    win::Clock::setNow(QDateTime(QDate(2026, 3, 22), QTime(9, 0)));
    auto grava = [&](const char* op, double valor, int ctrl) {
        GravaMovBanco(movb, "CH0001", "001", marco(20), "1234", "111", "DEP", "DEPÓSITO EM CHEQUE",
                      "1.01.001", "002", "CLIENTE", op, reais(valor), ctrl, 3, 2026);
    };
    grava("INCLUSAO", 250.5, 900);
    grava("INCLUSAO", 10, 901);
    grava("ALTERACAO", 260.75, 900);
    ASSERT_TRUE(movb.Locate("CTRL_LCTS", {900}));
    EXPECT_DOUBLE_EQ(movb.FieldByName("VALOR").AsFloat(), 260.75);
    EXPECT_EQ(movb.FieldByName("DATAMOV").AsDate(), QDate(2026, 3, 22));
    EXPECT_EQ(movb.FieldByName("REG").AsString(), "000001");
    EXPECT_EQ(movb.FieldByName("HISTORICO").AsString(), "DEPÓSITO EM CHEQUE");
    EXPECT_EQ(movb.FieldByName("CONTA").AsString(), "1.01.001");
    EXPECT_EQ(movb.FieldByName("HISTORIC").AsString(), "002");
    EXPECT_EQ(movb.FieldByName("COMP_HIS").AsString(), "CLIENTE");
    EXPECT_EQ(movb.FieldByName("OPERACAO").AsString(), "DEP");
    grava("EXCLUSAO", 0, 900);
    grava("EXCLUSAO", 0, 950);
    EXPECT_EQ(movb.RecordCount(), 1);
    EXPECT_FALSE(movb.Locate("CTRL_LCTS", {900}));
}

// ---------------------------------------------------------------- stock

struct DiaDeEstoque {
    QDate data;
    double entrada, saida, saldo;
    QString marca;
};

class EstoqueTest : public bdetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        declareSharedTables();
        abreTabela(produtos, "ACADPROD.DB");
        abreTabela(dias, "MVTOPROD.DB");
        produto("000001", 10);
        produto("000002", 100);
    }
    void produto(const QString& codigo, double inicial) {
        produtos.Append();
        produtos.FieldByName("CODIGO").SetAsString(codigo);
        produtos.FieldByName("SALDO_INI").SetAsFloat(inicial);
        produtos.FieldByName("SALDO_ATU").SetAsFloat(inicial);
        produtos.FieldByName("SALDO_ATU3").SetAsFloat(0);
        produtos.Post();
    }
    double saldo(const QString& codigo, const char* campo = "SALDO_ATU") {
        return produtos.Lookup("CODIGO", {codigo}, campo).toDouble();
    }
    std::vector<DiaDeEstoque> diasDe(const QString& codigo) {
        std::vector<DiaDeEstoque> out;
        dias.SetIndexFieldNames("PRODUTO;DATA");
        for (dias.First(); !dias.Eof(); dias.Next())
            if (dias.FieldByName("PRODUTO").AsString() == codigo)
                out.push_back({dias.FieldByName("DATA").AsDate(), dias.FieldByName("ENTRADA").AsFloat(),
                               dias.FieldByName("SAIDA").AsFloat(), dias.FieldByName("SALDO").AsFloat(),
                               dias.FieldByName("AUXILIAR").AsString()});
        return out;
    }
    void duasEstacoesVendem(const QString& modo);
    void esperaDiasDe(const QString& codigo, const std::vector<DiaDeEstoque>& esperados) {
        const auto d = diasDe(codigo);
        ASSERT_EQ(d.size(), esperados.size()) << codigo.toStdString();
        for (size_t i = 0; i < d.size(); ++i) {
            SCOPED_TRACE(codigo.toStdString() + " " + d[i].data.toString("dd/MM").toStdString());
            EXPECT_EQ(d[i].data, esperados[i].data);
            EXPECT_DOUBLE_EQ(d[i].entrada, esperados[i].entrada);
            EXPECT_DOUBLE_EQ(d[i].saida, esperados[i].saida);
            EXPECT_DOUBLE_EQ(d[i].saldo, esperados[i].saldo);
            EXPECT_EQ(d[i].marca, esperados[i].marca);
        }
    }
    bde::Table produtos, dias;
};

TEST_P(EstoqueTest, AnExitAndItsReversal) {
    AtualizaEstoque("+", "5", "000001", marco(10), 2, dias, produtos);
    EXPECT_DOUBLE_EQ(saldo("000001"), 8);
    esperaDiasDe("000001", {{marco(10), 0, 2, 8, "S"}});
    AtualizaEstoque("-", "5", "000001", marco(10), 2, dias, produtos);
    EXPECT_DOUBLE_EQ(saldo("000001"), 10);
    esperaDiasDe("000001", {{marco(10), 0, 0, 10, "S"}}); // the row stays
    // The product table stands on the product posted.
    EXPECT_EQ(produtos.FieldByName("CODIGO").AsString(), "000001");
    EXPECT_EQ(dias.IndexFieldNames(), "PRODUTO;DATA");
}

TEST_P(EstoqueTest, DirectionAndSignOfEachOperation) {
    const struct {
        const char *sinal, *operacao;
        double entrada, saida, saldoAtu;
    } casos[] = {
        {"+", "5", 0, 1.5, 8.5},  {"+", "6", 0, 1.5, 8.5}, {"+", "1", 1.5, 0, 11.5},
        {"+", "2", 1.5, 0, 11.5}, {"", "7", 1.5, 0, 11.5}, {"-", "5", 0, -1.5, 11.5},
        {"-", "1", -1.5, 0, 8.5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.sinal) + c.operacao);
        dias.EmptyTable();
        produtos.Locate("CODIGO", {"000001"});
        produtos.Edit();
        produtos.FieldByName("SALDO_ATU").SetAsFloat(10);
        produtos.Post();
        AtualizaEstoque(c.sinal, c.operacao, "000001", marco(3), 1.5, dias, produtos);
        EXPECT_DOUBLE_EQ(saldo("000001"), c.saldoAtu);
        esperaDiasDe("000001", {{marco(3), c.entrada, c.saida, 10 + c.entrada - c.saida, "S"}});
    }
}

TEST_P(EstoqueTest, AnEntryBeforeExistingDaysRaisesOnlyThatProductsLaterBalances) {
    AtualizaEstoque("+", "5", "000001", marco(10), 2, dias, produtos);
    AtualizaEstoque("+", "5", "000001", marco(20), 3, dias, produtos);
    AtualizaEstoque("+", "5", "000002", marco(1), 4, dias, produtos);
    AtualizaEstoque("+", "5", "000002", marco(15), 1, dias, produtos);
    AtualizaEstoque("+", "1", "000001", marco(5), 5, dias, produtos);
    esperaDiasDe("000001", {
                               {marco(5), 5, 0, 15, "S"},
                               {marco(10), 0, 2, 13, "S"},
                               {marco(20), 0, 3, 10, "S"},
                           });
    esperaDiasDe("000002", {{marco(1), 0, 4, 96, "S"}, {marco(15), 0, 1, 95, "S"}});
    EXPECT_DOUBLE_EQ(saldo("000001"), 10);
    // Three decimals add up over many postings.
    for (int i = 0; i < 10; ++i)
        AtualizaEstoque("+", "5", "000001", marco(12), 0.1, dias, produtos);
    EXPECT_DOUBLE_EQ(saldo("000001"), 9);
    EXPECT_DOUBLE_EQ(diasDe("000001").back().saldo, 9);
}

TEST_P(EstoqueTest, TheCounterSaleLeavesTheDayMarkAlone) {
    AtualizaEstoque("+", "5", "000001", marco(10), 2, dias, produtos, MarcaDoDia::NaoMarca);
    esperaDiasDe("000001", {{marco(10), 0, 2, 8, ""}});
}

TEST_P(EstoqueTest, ANotaItemOfPriceTableDMovesTheSecondBalance) {
    AtualizaEstoqueNota("+", "5", "000001", marco(10), 2, dias, produtos, "D");
    EXPECT_DOUBLE_EQ(saldo("000001"), 10);
    EXPECT_DOUBLE_EQ(saldo("000001", "SALDO_ATU3"), -2);
    AtualizaEstoqueNota("+", "5", "000001", marco(10), 1, dias, produtos, "01");
    EXPECT_DOUBLE_EQ(saldo("000001"), 9);
    EXPECT_DOUBLE_EQ(saldo("000001", "SALDO_ATU3"), -2);
    esperaDiasDe("000001", {{marco(10), 0, 3, 7, "S"}});
}

TEST_P(EstoqueTest, APurchaseInTheSecondBook) {
    AtualizaEstoque("+", "5", "000001", marco(12), 1, dias, produtos);
    // "Não": the product's balance stays, the day row is marked "N" and the running balance moves.
    AtualizaEstoqueCompra("+", "1", "Não", marco(10), "000001", 5, dias, produtos);
    EXPECT_DOUBLE_EQ(saldo("000001"), 9);
    esperaDiasDe("000001", {{marco(10), 5, 0, 15, "N"}, {marco(12), 0, 1, 14, "S"}});
    // In the main book: the balance moves, a new day row is left unmarked, an existing one keeps its mark.
    AtualizaEstoqueCompra("+", "1", "Sim", marco(11), "000001", 2, dias, produtos);
    AtualizaEstoqueCompra("+", "1", "Sim", marco(12), "000001", 3, dias, produtos);
    EXPECT_DOUBLE_EQ(saldo("000001"), 14);
    esperaDiasDe("000001",
                 {{marco(10), 5, 0, 15, "N"}, {marco(11), 2, 0, 17, ""}, {marco(12), 3, 1, 19, "S"}});
    // Taking the second book's purchase back.
    AtualizaEstoqueCompra("-", "1", "Não", marco(10), "000001", 5, dias, produtos);
    EXPECT_DOUBLE_EQ(saldo("000001"), 14);
    esperaDiasDe("000001",
                 {{marco(10), 0, 0, 10, "N"}, {marco(11), 2, 0, 12, ""}, {marco(12), 3, 1, 14, "S"}});
}

// A sale's posting writes the product's last sale with its balance, never moving a later date back; inside
// its caller's transaction (no savepoint of its own) a failure after it undoes the balance, the day row and
// the date together.
TEST_P(EstoqueTest, ASaleSetsTheLastSaleInTheBalancesWriteAndGoesWithItsCaller) {
    const auto venda = [&](const QDate& data, double quantidade, bool falhaDepois) {
        bde::Transaction t(*produtos.database());
        AtualizaEstoque("+", "5", "000001", data, quantidade, dias, produtos, MarcaDoDia::NaoMarca,
                        VendaNoEstoque{data, true});
        if (falhaDepois) return;
        t.commit();
    };
    const auto ultima = [&] { return produtos.Lookup("CODIGO", {"000001"}, "ULTM_VENDA").toDate(); };
    venda(marco(20), 2, false);
    EXPECT_EQ(ultima(), marco(20));
    venda(marco(10), 1, false);
    EXPECT_EQ(ultima(), marco(20));
    EXPECT_DOUBLE_EQ(saldo("000001"), 7);
    esperaDiasDe("000001", {{marco(10), 0, 1, 9, ""}, {marco(20), 0, 2, 7, ""}});
    venda(marco(25), 3, true);
    EXPECT_EQ(ultima(), marco(20));
    EXPECT_DOUBLE_EQ(saldo("000001"), 7);
    esperaDiasDe("000001", {{marco(10), 0, 1, 9, ""}, {marco(20), 0, 2, 7, ""}});
    EXPECT_FALSE(produtos.Lookup("CODIGO", {"000002"}, "ULTM_VENDA").toDate().isValid());
}

// Where the day stands among the product's rows: the latest day (found or new), a later day, two rows of the
// day, a row without a date; each ends with the day's row and every later balance as a walk from the start
// would write them, by the cursors' posting and by the counter screen's.
TEST_P(EstoqueTest, TheDayIsPostedWhereverItStandsAmongTheProductsRows) {
    EstoqueDaTela tela;
    const auto linha = [&](const QString& codigo, const QDate& data, double entrada, double saida,
                           double saldo) {
        dias.Append();
        dias.FieldByName("PRODUTO").SetAsString(codigo);
        if (data.isValid()) dias.FieldByName("DATA").SetAsDate(data);
        dias.FieldByName("ENTRADA").SetAsFloat(entrada);
        dias.FieldByName("SAIDA").SetAsFloat(saida);
        dias.FieldByName("SALDO").SetAsFloat(saldo);
        dias.Post();
    };
    const struct {
        const char* caso;
        std::vector<DiaDeEstoque> antes;
        QDate data;
        std::vector<DiaDeEstoque> depois;
    } casos[] = {
        {"no row yet", {}, marco(10), {{marco(10), 0, 2, 8, "S"}}},
        {"a new latest day",
         {{marco(5), 1, 0, 11, ""}},
         marco(10),
         {{marco(5), 1, 0, 11, ""}, {marco(10), 0, 2, 9, "S"}}},
        {"the latest day found",
         {{marco(5), 1, 0, 11, ""}, {marco(10), 0, 1, 10, ""}},
         marco(10),
         {{marco(5), 1, 0, 11, ""}, {marco(10), 0, 3, 8, "S"}}},
        {"the only day found", {{marco(10), 4, 0, 14, ""}}, marco(10), {{marco(10), 4, 2, 12, "S"}}},
        {"a later day carried",
         {{marco(5), 1, 0, 11, ""}, {marco(20), 0, 1, 10, ""}},
         marco(10),
         {{marco(5), 1, 0, 11, ""}, {marco(10), 0, 2, 9, "S"}, {marco(20), 0, 1, 8, ""}}},
        {"two rows of the day",
         {{marco(10), 0, 1, 9, ""}, {marco(10), 0, 1, 8, ""}},
         marco(10),
         {{marco(10), 0, 3, 7, "S"}, {marco(10), 0, 1, 6, ""}}},
        {"a row without a date",
         {{QDate(), 5, 0, 15, ""}},
         marco(10),
         {{QDate(), 5, 0, 15, ""}, {marco(10), 0, 2, 13, "S"}}},
    };
    for (const bool daTela : {false, true})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.caso) + (daTela ? " (counter)" : ""));
            dias.EmptyTable();
            // Another product's rows on both sides never enter the walk.
            linha("000000", marco(30), 0, 1, 99);
            linha("000002", marco(1), 0, 1, 99);
            for (const DiaDeEstoque& d : c.antes)
                linha("000001", d.data, d.entrada, d.saida, d.saldo);
            VendaNoEstoque venda;
            if (daTela) venda.tela = &tela;
            AtualizaEstoque("+", "5", "000001", c.data, 2, dias, produtos, MarcaDoDia::MarcaS, venda);
            esperaDiasDe("000001", c.depois);
            esperaDiasDe("000002", {{marco(1), 0, 1, 99, ""}});
        }
}

// The counter screen's posting, item after item with the row its search read, and the cursors' posting
// leave the same balance, last sale and day rows after a sequence of sales, reversals and entries on the
// latest day, a new day, a day between and a day before them all.
TEST_P(EstoqueTest, TheCounterPostingStoresWhatTheCursorsWouldAfterAnySequence) {
    produto("000003", 10);
    const struct {
        const char *sinal, *operacao;
        QDate data;
        double quantidade;
    } passos[] = {
        {"+", "5", marco(10), 2},   {"+", "5", marco(10), 1.5}, {"-", "5", marco(10), 1},
        {"+", "5", marco(12), 0.1}, {"+", "1", marco(11), 5},   {"+", "5", marco(11), 0.2},
        {"+", "5", marco(12), 0.3}, {"+", "1", marco(12), 0.7}, {"+", "5", marco(9), 1},
        {"-", "5", marco(12), 0.1}, {"+", "5", marco(13), 0.3}, {"+", "5", marco(13), 0.3},
    };
    bde::Table lido;
    abreTabela(lido, "ACADPROD.DB");
    EstoqueDaTela tela;
    for (const char* codigo : {"000001", "000003"}) {
        const bool daTela = QLatin1String(codigo) == QLatin1String("000003");
        for (const auto& p : passos) {
            VendaNoEstoque venda{p.data, true};
            if (daTela) {
                ASSERT_TRUE(lido.Locate("CODIGO", {codigo}));
                venda.produtoLido = &lido;
                venda.tela = &tela;
            }
            bde::Transaction t(*produtos.database());
            AtualizaEstoque(p.sinal, p.operacao, codigo, p.data, p.quantidade, dias, produtos,
                            MarcaDoDia::NaoMarca, venda);
            t.commit();
        }
    }
    produtos.Refresh();
    dias.Refresh();
    EXPECT_DOUBLE_EQ(saldo("000003"), saldo("000001"));
    EXPECT_DOUBLE_EQ(saldo("000001"), 11.1);
    EXPECT_EQ(produtos.Lookup("CODIGO", {"000003"}, "ULTM_VENDA").toDate(), marco(13));
    const std::vector<DiaDeEstoque> esperados = diasDe("000001");
    EXPECT_EQ(esperados.size(), 5u);
    esperaDiasDe("000003", esperados);
    EXPECT_DOUBLE_EQ(esperados.back().saldo, 11.1);
}

TEST_P(EstoqueTest, AnUnknownProductWritesNothing) {
    EXPECT_THROW(AtualizaEstoque("+", "5", "999999", marco(10), 2, dias, produtos), Exception);
    EXPECT_EQ(dias.RecordCount(), 0);
}

// ---------------------------------------------------------------- workstations

// Sixty days of the main book, 1.00 in on each, so that a posting on the first day carries through all.
void sessentaDias(bde::Table& saldos) {
    for (int i = 0; i < 60; ++i)
        diaDeCaixa(saldos, {QDate(2026, 1, 1).addDays(i), 1, 0, double(i + 1), ""});
}

// Checks the running-balance rule over the whole main book; returns the first day where it breaks.
QDate quebraDoSaldo(bde::Table& saldos) {
    Currency corrente;
    for (const Dia& d : diasDoCaixa(saldos)) {
        corrente += reais(d.credito) - reais(d.debito);
        if (reais(d.saldo) != corrente) return d.data;
    }
    return {};
}

} // namespace lancamentos_test

// A workstation posting cash movements of 1.00 on 1 January, each with its movement row, in one
// transaction per posting; with an argument it kills itself after that many balance rows were posted.
VALDORA_CHILD(posta_caixa) {
    using namespace lancamentos_test;
    declareSharedTables();
    Cadastros cad;
    cad.abre();
    bde::Table saldos, caixa;
    abreTabela(saldos, "SLDCAIXA.DB");
    abreTabela(caixa, "TBLCAIXA.DB");
    const int postagens = args.value(0).toInt();
    const int morreApos = args.value(1).toInt();
    const int primeiro = args.value(2).toInt();
    int posts = 0;
    if (morreApos > 0)
        saldos.AfterPost = [&](bde::Table&) {
            if (++posts == morreApos) ::kill(::getpid(), SIGKILL);
        };
    for (int i = 0; i < postagens; ++i) {
        bde::Transaction t(*saldos.database());
        AtualizaSaldoCaixa("INCLUSAO", "1.01.001", "", QDate(2026, 1, 1), QDate(), reais(1), Currency(),
                           cad.plano, cad.parametros, saldos);
        GravaMovCaixa(caixa, cad.plano, "DOC", QDate(2026, 1, 1), "", "", "", "1.01.001", "INCLUSAO",
                      reais(1), 1, 2026, primeiro + i);
        t.commit();
    }
    return 0;
}

// A workstation selling 1 of product 000001 on 10 March, each sale in its own transaction; with "tela", as
// the counter screen does: the product found by a cursor of the screen's before the sale's transaction.
VALDORA_CHILD(vende_estoque) {
    using namespace lancamentos_test;
    declareSharedTables();
    bde::Table produtos, dias, lido;
    abreTabela(produtos, "ACADPROD.DB");
    abreTabela(dias, "MVTOPROD.DB");
    abreTabela(lido, "ACADPROD.DB");
    const bool comoATela = args.value(1) == QLatin1String("tela");
    EstoqueDaTela tela;
    for (int i = 0, n = args.value(0).toInt(); i < n; ++i) {
        VendaNoEstoque venda{marco(10), true};
        if (comoATela) {
            if (!lido.Locate("CODIGO", {"000001"})) return 1;
            venda.produtoLido = &lido;
            venda.tela = &tela;
            // The cashier typing the quantity: the other station sells meanwhile.
            QThread::msleep(3);
        }
        bde::Transaction t(*dias.database());
        AtualizaEstoque("+", "5", "000001", marco(10), 1, dias, produtos, MarcaDoDia::NaoMarca, venda);
        t.commit();
    }
    return 0;
}

// Another workstation changing the product `codigo`: its balance to 50 and its opening balance to 20.
VALDORA_CHILD(muda_produto) {
    using namespace lancamentos_test;
    declareSharedTables();
    bde::Table produtos;
    abreTabela(produtos, "ACADPROD.DB");
    if (!produtos.Locate("CODIGO", {args.value(0)})) return 1;
    produtos.Edit();
    produtos.FieldByName("SALDO_ATU").SetAsFloat(50);
    produtos.FieldByName("SALDO_INI").SetAsFloat(20);
    produtos.Post();
    return 0;
}

namespace lancamentos_test {

bool terminou(QProcess& p) {
    return p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

TEST_P(LancamentosTest, AKilledWorkstationLeavesNoPartialBalance) {
    sessentaDias(saldos);
    // Each posting rewrites the 60 days (the first day's own row needs no second write): it dies in the
    // middle of its third posting's carry; two postings are stored whole, the third not at all.
    std::unique_ptr<QProcess> p(testsupport::startChild("posta_caixa", {"10", "150", "1"}));
    ASSERT_TRUE(p->waitForFinished(180000));
    EXPECT_EQ(p->exitStatus(), QProcess::CrashExit);
    saldos.Refresh();
    EXPECT_FALSE(quebraDoSaldo(saldos).isValid()) << quebraDoSaldo(saldos).toString().toStdString();
    const auto dias = diasDoCaixa(saldos);
    ASSERT_EQ(dias.size(), 60u);
    EXPECT_DOUBLE_EQ(dias.front().credito, 3); // 1.00 of the day and two postings
    EXPECT_DOUBLE_EQ(dias.back().saldo, 62);
    EXPECT_EQ(caixa.RecordCount(), 2); // the movement rows of the same two postings
    // The book goes on from there.
    incluiCaixa("1.01.001", QDate(2026, 1, 1), 1);
    EXPECT_DOUBLE_EQ(diasDoCaixa(saldos).back().saldo, 63);
}

TEST_P(LancamentosTest, TwoWorkstationsPostingToTheSameDayEndWithTheRightBalance) {
    sessentaDias(saldos);
    std::unique_ptr<QProcess> a(testsupport::startChild("posta_caixa", {"40", "0", "1000"}));
    std::unique_ptr<QProcess> b(testsupport::startChild("posta_caixa", {"40", "0", "2000"}));
    ASSERT_TRUE(terminou(*a));
    ASSERT_TRUE(terminou(*b));
    saldos.Refresh();
    const auto dias = diasDoCaixa(saldos);
    ASSERT_EQ(dias.size(), 60u); // one row for the day, never two
    EXPECT_DOUBLE_EQ(dias.front().credito, 81);
    EXPECT_DOUBLE_EQ(dias.back().saldo, 140);
    EXPECT_FALSE(quebraDoSaldo(saldos).isValid());
    EXPECT_EQ(caixa.RecordCount(), 80);
}

// The counter's posting takes the product row its screen's search read for the item only while nothing has
// written the products since the screen's last posting: a change by another workstation, another cursor or
// the program's own SQL between the search and the posting is read, so the balance, the opening balance
// the day row counts from and the last sale are the stored ones; so is a search left on another product.
TEST_P(EstoqueTest, TheCounterPostingReadsTheProductAgainWhenItChangedAfterTheScreensSearch) {
    bde::Table lido;
    abreTabela(lido, "ACADPROD.DB");
    EstoqueDaTela tela;
    // The posting with the row the screen's cursor stands on.
    const auto vende = [&](const QString& codigo) {
        VendaNoEstoque venda{marco(10), true, &lido, &tela};
        bde::Transaction t(*produtos.database());
        AtualizaEstoque("+", "5", codigo, marco(10), 1, dias, produtos, MarcaDoDia::NaoMarca, venda);
        t.commit();
    };
    const auto mudaPorOutroCursor = [](const QString& codigo) {
        bde::Table outro;
        abreTabela(outro, "ACADPROD.DB");
        ASSERT_TRUE(outro.Locate("CODIGO", {codigo}));
        outro.Edit();
        outro.FieldByName("SALDO_ATU").SetAsFloat(50);
        outro.FieldByName("SALDO_INI").SetAsFloat(20);
        outro.Post();
    };
    const auto mudaPorSql = [&](const QString& codigo) {
        bde::Database& db = *produtos.database();
        db.exec(
              QStringLiteral("UPDATE \"%1\" SET \"SALDO_ATU\" = 50, \"SALDO_INI\" = 20 WHERE \"CODIGO\" = ?")
                  .arg(db.physicalName("ACADPROD")),
              {codigo})
            .finish();
    };
    const auto mudaNaOutraEstacao = [](const QString& codigo) {
        std::unique_ptr<QProcess> p(testsupport::startChild("muda_produto", {codigo}));
        ASSERT_TRUE(terminou(*p));
    };
    struct Caso {
        const char* codigo;
        std::function<void(const QString&)> muda; // between the search and the posting
        bool procuraOutro;                        // the search left on 000002
        double saldo, saldoDoDia;
    };
    const std::vector<Caso> casos = {
        {"A1", nullptr, false, 9, 9},
        {"B1", mudaNaOutraEstacao, false, 49, 19},
        {"C1", mudaPorOutroCursor, false, 49, 19},
        {"D1", mudaPorSql, false, 49, 19},
        {"E1", nullptr, true, 9, 9},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        produto(c.codigo, 10);
        // The screen's previous item, then the search for this one.
        ASSERT_TRUE(lido.Locate("CODIGO", {"000002"}));
        vende("000002");
        ASSERT_TRUE(lido.Locate("CODIGO", {c.procuraOutro ? QStringLiteral("000002") : QString(c.codigo)}));
        if (c.muda) c.muda(c.codigo);
        vende(c.codigo);
        produtos.Refresh();
        EXPECT_DOUBLE_EQ(saldo(c.codigo), c.saldo);
        EXPECT_EQ(produtos.Lookup("CODIGO", {c.codigo}, "ULTM_VENDA").toDate(), marco(10));
        esperaDiasDe(c.codigo, {{marco(10), 0, 1, c.saldoDoDia, ""}});
    }
}

// Two stations selling 30 of product 000001 each on 10 March, `modo` given to each station's child.
void EstoqueTest::duasEstacoesVendem(const QString& modo) {
    AtualizaEstoque("+", "1", "000001", marco(5), 90, dias, produtos);
    std::unique_ptr<QProcess> a(testsupport::startChild("vende_estoque", {"30", modo}));
    std::unique_ptr<QProcess> b(testsupport::startChild("vende_estoque", {"30", modo}));
    ASSERT_TRUE(terminou(*a));
    ASSERT_TRUE(terminou(*b));
    dias.Refresh();
    produtos.Refresh();
    EXPECT_DOUBLE_EQ(saldo("000001"), 40);
    esperaDiasDe("000001", {{marco(5), 90, 0, 100, "S"}, {marco(10), 0, 60, 40, ""}});
}

// Two counter stations, each posting the product row its screen read before the sale's transaction: the
// row is read again wherever the other station sold meanwhile, so every sale counts.
TEST_P(EstoqueTest, TwoCounterStationsPostingTheProductTheyReadEndWithTheRightBalance) {
    duasEstacoesVendem("tela");
}

// Two stations selling the same product on the same day: one day row, the balance and the day's exits
// count every sale.
TEST_P(EstoqueTest, TwoWorkstationsSellingTheSameProductEndWithTheRightBalance) {
    duasEstacoesVendem(QString());
}

VALDORA_ON_BOTH_ENGINES(LancamentosTest);
VALDORA_ON_BOTH_ENGINES(BancoTest);
VALDORA_ON_BOTH_ENGINES(EstoqueTest);

} // namespace lancamentos_test
