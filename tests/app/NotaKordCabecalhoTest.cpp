// The Kord edition's nota screen as a clerk meets it on a new shop: the header's checks, each with its
// message and the cursor kept in the field, nothing of a refused code left in the nota; the fiscal code's
// state rule; a supplier's "Contra Nota"; a hand-numbered nota of another series; items refused for stock,
// price table and a serial number already sold, on a code that moves no stock, with serials and warranty.
#include "LivrosDaLoja.h"
#include "support/FormDriver.h"
#include "support/conferencia/ConfereLivros.h"

#include <QDate>
#include <QJsonObject>

namespace livros {

namespace {

class NotaKordCabecalhoTest : public LivrosDaLojaTest {};

// The edition "Kord" in the system adjustments, with the serial number asked at each nota item.
void EdicaoKordComSerie(Operador& op) {
    testsupport::EscolheEdicao(op, QStringLiteral("Kord"));
    op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Ajustes do Sistema")});
    if (op.programa.espera([](const QJsonObject& s) {
            return s.value(QStringLiteral("modal")).toObject().value(QStringLiteral("titulo")).toString() ==
                   QLatin1String("Ajustes do Sistema");
        })) {
        op.clica(QStringLiteral("Entrar com Nº de Série/Verdadeiro"));
        op.clica(QStringLiteral("OK"));
    } else {
        op.nota(QStringLiteral("os ajustes do sistema não abriram"));
    }
    op.semCaixas();
}

// A register's row typed over on its main page: the code opened, the fields typed over, recorded.
void AlteraCadastro(Operador& op, const QString& botao, const QString& tela, const QString& codigo,
                    const QList<std::pair<QString, QString>>& campos) {
    op.programa.clica(botao);
    if (op.tela(tela) && testsupport::Incluir(op, codigo, QStringLiteral("DBEdit_NOME"))) {
        for (const auto& [campo, valor] : campos)
            op.preenche(campo, QStringLiteral("{Shift+End}") + valor);
        testsupport::Grava(op);
    }
    sair(op, tela);
}

// One item typed: product, quantity, the price as proposed, no discount, the serial number typed when
// asked. The boxes met on the way are added to `vistas`; false when the item did not come back to the
// product.
bool Item(Operador& op, QStringList& vistas, const QString& produto, const QString& quantidade,
          const QString& serie = {}) {
    Programa& p = op.programa;
    // The focus on one of `campos`, once the window has it back after a box.
    const auto focoEm = [&p](std::initializer_list<const char*> campos) {
        p.espera(
            [&campos](const QJsonObject& s) {
                const QString foco =
                    s.value(QStringLiteral("foco")).toObject().value(QStringLiteral("nome")).toString();
                for (const char* c : campos)
                    if (foco == QLatin1String(c)) return true;
                return false;
            },
            3000);
        return p.foco();
    };
    op.teclas(produto + QStringLiteral("{Enter}"));
    respondeCaixas(p, vistas);
    if (focoEm({"DBEdit_quantidade", "Edit_Produto"}) != QLatin1String("DBEdit_quantidade")) return false;
    op.teclas(QStringLiteral("{Home}{Shift+End}") + quantidade + QStringLiteral("{Enter}"));
    respondeCaixas(p, vistas);
    if (focoEm({"DBEdit_vlrunitario", "Edit_Produto"}) != QLatin1String("DBEdit_vlrunitario")) return false;
    op.teclas(QStringLiteral("{Enter}{Enter}{Enter}"));
    respondeCaixas(p, vistas, serie);
    return focoEm({"Edit_Produto"}) == QLatin1String("Edit_Produto");
}

} // namespace

// Each header check of the Kord nota: its message, the cursor back in the field (never on the next one,
// whatever the window does with the focus as the box closes), and a code not registered left out of the
// nota; the fiscal code's state rule for customers of the shop's state and of another; then the items of a
// supplier's "Contra Nota", a sale and a hand-numbered nota of another series, with the refusals for stock,
// serial number and price table, and what the tables received.
TEST_F(NotaKordCabecalhoTest, CabecalhoEItensComoOBalconistaDigita) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("registros da edição"));
    EdicaoKordComSerie(*op);
    CadastraCodigos(*op, {{"6102", "VENDA FORA DO ESTADO", "Saída"},
                          {"5949", "REMESSA FORA DO ESTAB", "Saída", true}});
    AlteraArroz(*op, {{QStringLiteral("DBEdit_MESES_GRNT"), QStringLiteral("{Shift+End}12")}});
    AlteraCadastro(*op, QStringLiteral("Clientes"), QStringLiteral("TCad_Clientes"), QStringLiteral("2"),
                   {{QStringLiteral("DBEdit_NOME"), QStringLiteral("MERCADO DO PARANA")},
                    {QStringLiteral("DBEdit_UF"), QStringLiteral("PR")}});

    op->etapa = QStringLiteral("cabeçalho");
    ASSERT_TRUE(AbreKord(*op)) << problemas().join('\n').toStdString();
    foto(*op, QStringLiteral("kord-lista"));
    const auto sobre = [](const QString& t) {
        return QStringLiteral("{Home}{Shift+End}{Del}") + t + QStringLiteral("{Enter}");
    };
    // The field, the keys typed, the message and its answer, then the keys that pass; the cursor is back in
    // the field after every message (the partner's, for its name). A code refused and then cleared leaves
    // nothing: the partner is asked for again, and the nota is recorded without payment form, observation
    // or carrier.
    const struct {
        QString campo, digitado, mensagem, resposta, certo;
    } verificacoes[] = {
        {"MEdit_dtnota", sobre("31022024"), "Data Inválida !!!", "OK", sobre(dia(0))},
        {"MEdit_serie", sobre(""), "Série não pode estar em Branco", "OK", sobre("1")},
        {"wwDBLCD_cliente", sobre("99"), "Cliente não Cadastrado !!", "OK", sobre("")},
        {"DBEdit_nomecli", "{Enter}", "Cliente Obrigatório. Cancelar Inclusao ?", "Não", {}},
        {"wwDBLCD_cliente", sobre("1"), {}, {}, {}},
        {"DBEdit_nomecli", "{Enter}", {}, {}, {}},
        {"wwDBLCD_vendedor", sobre("9"), "Vendedor não Cadastrado !!", "OK", {}},
        {"wwDBLCD_vendedor", sobre(""), "Vendedor Obrigatório. Cancelar Inclusao ?", "Não", sobre("1")},
        {"wwDBLCD_cfop", sobre(""), "Código Fiscal Obrigatório. Cancelar Inclusao ?", "Não", {}},
        {"wwDBLCD_cfop", sobre("9999"), "Código Fiscal não Cadastrado !!", "OK", sobre("5102")},
        {"wwDBLCD_formapagto", sobre("9"), "Forma de Pagamento não Cadastrada !!", "OK", sobre("")},
        {"wwDBLCD_CtaCx", sobre("9.99.999"), "Conta não Cadastrada !!", "OK", sobre("1.01.001")},
        {"DBEdit_dtsaida", "{Enter}{Enter}1{Enter}{Enter}{Enter}S{Enter}{Enter}{Enter}{Enter}", {}, {}, {}},
        {"wwDBLCD_observ", sobre("9"), "Observação não Cadastrada !!", "OK", sobre("")},
        {"DBEdit_obser", "{Tab}{Tab}", {}, {}, {}},
        {"wwDBLCD_transp", sobre("9"), "Transportador não Cadastrado !!", "OK", sobre("")},
        {"DBEdit_placa", {}, {}, {}, {}},
    };
    op->clica(QStringLiteral("RG_Processo/Nota Fiscal"));
    op->clica(QStringLiteral("bbtn_incluir"));
    for (const auto& v : verificacoes) {
        SCOPED_TRACE((v.campo + QLatin1Char(' ') + v.digitado).toStdString());
        if (!op->foco(v.campo)) break;
        if (!v.digitado.isEmpty()) op->teclas(v.digitado);
        if (v.mensagem.isEmpty()) continue;
        EXPECT_TRUE(op->caixa(v.mensagem, v.resposta));
        // The box gone and the window active again, the cursor stays where the check put it.
        op->semCaixas(300);
        EXPECT_EQ(p->foco(), v.campo == QLatin1String("DBEdit_nomecli") ? QStringLiteral("wwDBLCD_cliente")
                                                                            : v.campo);
        if (!op->foco(p->foco())) break;
        if (!v.certo.isEmpty()) op->teclas(v.certo);
    }
    foto(*op, QStringLiteral("kord-complementares"));
    // The list cannot be reached while the nota is being typed.
    op->clica(QStringLiteral("Acesso"));
    EXPECT_TRUE(op->caixa(QStringLiteral("É necessário Gravar ou Cancelar a operação.")));
    op->semCaixas(300);

    // The code's state: "5" or "1" for a customer of the shop's state (SC), "6" or "2" for one of another
    // (PR). A code refused keeps the cursor until one that suits the customer is typed.
    op->etapa = QStringLiteral("estado do código fiscal");
    const struct {
        const char *parceiro, *recusado, *aceito;
    } estados[] = {{"1", "6102", "1202"}, {"1", "2102", "5102"}, {"2", "5102", "6102"},
                   {"2", "1202", "2102"}, {"1", "6102", "5102"}};
    for (const auto& e : estados) {
        SCOPED_TRACE(std::string(e.parceiro) + " " + e.recusado + " " + e.aceito);
        op->clica(QStringLiteral("1 Principal"));
        op->clica(QStringLiteral("wwDBLCD_cliente"));
        op->teclas(QStringLiteral("{Home}{Shift+End}") + QLatin1String(e.parceiro) + QStringLiteral("{Enter}"));
        if (!op->foco(QStringLiteral("DBEdit_nomecli"))) break;
        op->teclas(QStringLiteral("{Enter}{Enter}"));
        if (!op->foco(QStringLiteral("wwDBLCD_cfop"))) break;
        op->teclas(QStringLiteral("{Home}{Shift+End}") + QLatin1String(e.recusado) + QStringLiteral("{Enter}"));
        EXPECT_TRUE(op->caixa(QStringLiteral("Código Fiscal Inválido para este Cliente")));
        op->semCaixas(300);
        EXPECT_EQ(p->foco(), QStringLiteral("wwDBLCD_cfop"));
        op->teclas(QStringLiteral("{Home}{Shift+End}") + QLatin1String(e.aceito) + QStringLiteral("{Enter}"));
        EXPECT_TRUE(op->foco(QStringLiteral("wwDBLCD_formapagto")));
    }
    op->clica(QStringLiteral("bbtn_grava"));
    op->foco(QStringLiteral("bbtn_incluir"));

    // Nothing in stock yet: ten sacks of rice refused.
    op->etapa = QStringLiteral("itens sem estoque");
    QStringList vistas;
    if (IniciaKord(*op, QStringLiteral("Nota Fiscal"), QStringLiteral("1")) &&
        CabecalhoKord(*op, QStringLiteral("1"), QStringLiteral("5102"))) {
        EXPECT_FALSE(Item(*op, vistas, QStringLiteral("123"), QStringLiteral("10")));
        EXPECT_EQ(vistas, QStringList{QStringLiteral("Não há Quantidade suficiente em Estoque para esta Venda")});
        op->foco(QStringLiteral("Edit_Produto"));
        op->clica(QStringLiteral("bbtn_grava"));
        op->foco(QStringLiteral("bbtn_incluir"));
    }

    // A supplier's "Contra Nota" (a supplier registered without a state) brings twelve sacks in, their serial
    // asked too. The supplier's name is not typed: Enter goes on to the seller.
    op->etapa = QStringLiteral("contra nota");
    if (IniciaKord(*op, QStringLiteral("Contra Nota"), QStringLiteral("1"))) {
        op->clica(QStringLiteral("DBRG_CliForn/Fornecedor"));
        op->clica(QStringLiteral("wwDBLCD_cliente"));
        EXPECT_EQ(p->texto(QStringLiteral("lbl_cliforn")), QStringLiteral("Fornecedor"));
        op->teclas(QStringLiteral("1{Enter}"));
        op->foco(QStringLiteral("wwDBLCD_vendedor"));
        op->teclas(QStringLiteral("1{Enter}1202{Enter}"));
        EXPECT_TRUE(op->caixa(QStringLiteral("Código Fiscal Inválido para este Fornecedor")));
        op->semCaixas(300);
        EXPECT_EQ(p->foco(), QStringLiteral("wwDBLCD_cfop"));
        op->teclas(QStringLiteral("{Home}{Shift+End}2102{Enter}{Enter}{Enter}"));
        op->clica(QStringLiteral("3 Produtos"));
        op->foco(QStringLiteral("Edit_Produto"));
        vistas.clear();
        EXPECT_TRUE(Item(*op, vistas, QStringLiteral("123"), QStringLiteral("12"), QStringLiteral("LOTE-12")));
        // Its entry still finds the stock at the minimum: warned and passed.
        EXPECT_EQ(vistas, (QStringList{QStringLiteral("Produto Atingiu Estoque Mínimo"),
                                       QStringLiteral("Número de Série do Produto...")}));
        op->clica(QStringLiteral("bbtn_grava"));
        op->foco(QStringLiteral("bbtn_incluir"));
    }

    // The sale: two sacks with their serial number, re-entered as three (the stock moves by the difference),
    // the soap refused for stock.
    op->etapa = QStringLiteral("venda com série");
    if (IniciaKord(*op, QStringLiteral("Nota Fiscal"), QStringLiteral("1")) &&
        CabecalhoKord(*op, QStringLiteral("1"), QStringLiteral("5102"))) {
        vistas.clear();
        EXPECT_TRUE(Item(*op, vistas, QStringLiteral("123"), QStringLiteral("2"), QStringLiteral("SN-1")));
        EXPECT_TRUE(Item(*op, vistas, QStringLiteral("123"), QStringLiteral("3"), QStringLiteral("SN-3")));
        EXPECT_FALSE(Item(*op, vistas, QStringLiteral("456"), QStringLiteral("1")));
        EXPECT_EQ(vistas, (QStringList{QStringLiteral("Número de Série do Produto..."),
                                       QStringLiteral("Número de Série do Produto..."),
                                       QStringLiteral("Não há Quantidade suficiente em Estoque para esta Venda")}));
        foto(*op, QStringLiteral("kord-produtos"));
        op->foco(QStringLiteral("Edit_Produto"));
        op->clica(QStringLiteral("bbtn_grava"));
        op->foco(QStringLiteral("bbtn_incluir"));
    }

    // Series "D" numbered by hand, 7, on the code that moves no stock: the soap goes out with none in stock
    // (the minimum-stock warning said and passed); the rice's serial already sold (the one the sale's item
    // kept when it was re-entered) is refused, another taken.
    op->etapa = QStringLiteral("série D à mão");
    if (IniciaKord(*op, QStringLiteral("Nota Fiscal"), QStringLiteral("D"), QStringLiteral("7")) &&
        CabecalhoKord(*op, QStringLiteral("1"), QStringLiteral("5949"))) {
        vistas.clear();
        EXPECT_TRUE(Item(*op, vistas, QStringLiteral("456"), QStringLiteral("4"), QStringLiteral("S-456")));
        EXPECT_FALSE(Item(*op, vistas, QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("SN-3")));
        if (op->foco(QStringLiteral("DBEdit_vlrdesconto"))) {
            op->teclas(QStringLiteral("{Enter}"));
            respondeCaixas(*p, vistas, QStringLiteral("SN-2"));
        }
        EXPECT_EQ(vistas, (QStringList{QStringLiteral("Produto Atingiu Estoque Mínimo"),
                                       QStringLiteral("Número de Série do Produto..."),
                                       QStringLiteral("Número de Série do Produto..."),
                                       QStringLiteral("Nro.de Série Já lançado."),
                                       QStringLiteral("Número de Série do Produto...")}));
        op->foco(QStringLiteral("Edit_Produto"));
        op->clica(QStringLiteral("bbtn_grava"));
        op->foco(QStringLiteral("bbtn_incluir"));
    }
    sair(*op, QStringLiteral("Venda_devolKord"));

    // Prices from price table 1, which holds none of the products yet.
    op->etapa = QStringLiteral("tabela de preços");
    p->menu({QStringLiteral("Cadastros"), QStringLiteral("Tabelas de Preços")});
    if (op->tela(QStringLiteral("TCad_tabelaprecos")) &&
        testsupport::Incluir(*op, QStringLiteral("1"), QStringLiteral("DBEdit_NOME"))) {
        op->teclas(QStringLiteral("ATACADO"));
        // This register goes back to its list after recording.
        op->clica(QStringLiteral("Grava"));
        op->foco(QStringLiteral("wwDBGrid1"));
    }
    sair(*op, QStringLiteral("TCad_tabelaprecos"));
    p->menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    if (op->foco(QStringLiteral("RAZAO_SOCIAL"))) {
        op->clica(QStringLiteral("Parâmetros do Sistema"));
        op->clica(QStringLiteral("Página 1"));
        op->clica(QStringLiteral("Preços dos Produtos/Tabelas de Preços"));
        // Leaving the screen records what was changed.
        op->clica(QStringLiteral("Sair"));
    }
    op->semCaixas();
    if (AbreKord(*op) && IniciaKord(*op, QStringLiteral("Nota Fiscal"), QStringLiteral("1")) &&
        CabecalhoKord(*op, QStringLiteral("1"), QStringLiteral("5102"))) {
        vistas.clear();
        EXPECT_FALSE(Item(*op, vistas, QStringLiteral("654"), QStringLiteral("1")));
        EXPECT_EQ(vistas, QStringList{QStringLiteral("Produto não Cadastrado na Tabela Selecionada")});
        op->clica(QStringLiteral("bbtn_grava"));
        op->foco(QStringLiteral("bbtn_incluir"));
    }
    sair(*op, QStringLiteral("Venda_devolKord"));
    termina(p, *op);

    const QStringList tudo = problemas() + conferencia::ConfereLivros(raiz());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
    // The codes refused never reached a nota: the header's is recorded with the partner, seller and code
    // typed after them, without payment form, observation or carrier.
    EXPECT_EQ(consulta(QStringLiteral("SELECT SER_NOTA, COALESCE(NRO_NOTA, ''), TIPO_NOTA, CLI_FORN, COD_CLIENTE, "
                                      "VENDEDOR, CFOP, COALESCE(FPAGTO, ''), CONTA, COALESCE(OBSERV1, ''), "
                                      "COALESCE(COD_TRANS, '') FROM VENDDEVO ORDER BY CONTROLE")),
              (QStringList{QStringLiteral("1||Nota Fiscal|Cliente|000001|000001|5102||1.01.001||"),
                           QStringLiteral("1||Nota Fiscal|Cliente|000001|000001|5102||1.01.001||"),
                           QStringLiteral("1||Contra Nota|Fornec|000001|000001|2102||1.01.001||"),
                           QStringLiteral("1||Nota Fiscal|Cliente|000001|000001|5102||1.01.001||"),
                           QStringLiteral("D|000007|Nota Fiscal|Cliente|000001|000001|5949||1.01.001||"),
                           QStringLiteral("1||Nota Fiscal|Cliente|000001|000001|5102||1.01.001||")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT SER_NOTA, COD_PRODUTO, QUANTIDADE FROM VENDITEM "
                                      "ORDER BY CONTROLE, COD_PRODUTO")),
              (QStringList{QStringLiteral("1|000123|12"), QStringLiteral("1|000123|3"),
                           QStringLiteral("D|000123|1"), QStringLiteral("D|000456|4")}));
    // The rice's warranty ends 12 months of 30 days after the nota, the soap's (no months) on its day; the
    // serial the sale's item had before it was re-entered is gone.
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    const QString fim = QDate::currentDate().addDays(360).toString(Qt::ISODate);
    EXPECT_EQ(consulta(QStringLiteral("SELECT NRO_SERIE, COD_CLIENTE, DT_NOTA, VCTO_GRNT FROM VENDGRNT "
                                      "ORDER BY NRO_SERIE")),
              (QStringList{QStringLiteral("LOTE-12|000001|%1|%2").arg(hoje, fim),
                           QStringLiteral("S-456|000001|%1|%1").arg(hoje),
                           QStringLiteral("SN-2|000001|%1|%2").arg(hoje, fim),
                           QStringLiteral("SN-3|000001|%1|%2").arg(hoje, fim)}));
    // 12 in, 3 out (the series D nota moves none); each movement once.
    EXPECT_EQ(consulta(QStringLiteral("SELECT CODIGO, COALESCE(SALDO_ATU, 0) FROM ACADPROD "
                                      "WHERE CODIGO IN ('000123', '000456') ORDER BY 1")),
              (QStringList{QStringLiteral("000123|9"), QStringLiteral("000456|0")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT PRODUTO, CAST(SUM(ENTRADA) AS INTEGER), CAST(SUM(SAIDA) AS INTEGER) "
                                      "FROM MVTOPROD GROUP BY PRODUTO ORDER BY 1")),
              QStringList{QStringLiteral("000123|12|3")});
}

} // namespace livros
