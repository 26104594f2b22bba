#pragma once
// The sale and return screen on a new shop's data: the rows a fresh data folder gets, the firm's parameters
// as the parameters screen sets them, and the registers a shop keeps (customers, suppliers, a seller,
// products with their tax rows, fiscal codes, the cash account). Driven by keys as an operator drives it.
#include "core/AdministracaoFixture.h"
#include "core/Auto0000.h"
#include "core/PrimeiroAcesso.h"
#include "notas/Auto0021.h"
#include "notas/Notas.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"
#include "platform/win/Settings.h"
#include "reports/SelecaoRelatorio.h"
#include "support/Modal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace notastest {

class VendaDevolFixture : public testsupport::AdministracaoFixture {
protected:
    void SetUp() override {
        core::PreparaDadosIniciais();
        AdministracaoFixture::SetUp();
        notas::RegistraNotas();
        // The output is a file on purpose, so printing from the preview asks nothing.
        win::Settings::setValue(QStringLiteral("SaidaLPT1/Tipo"), QStringLiteral("Arquivo"));
        win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        maquina(QStringLiteral("Máquina 01"));
        parametros({{"RAZAO_SOCIAL", "AGROPECUARIA BOA SAFRA"},
                    {"UF", "RS"},
                    {"SERIE1", "1"},
                    {"SERIE2", "2"},
                    {"CTACX_VENDAS", "1.01.001"}});
        registro(f->wwTbl_PlanoCta,
                 {{"CODIGO", "1.01.001"}, {"NOME", "CAIXA VENDAS"}, {"DEB_CRE", "Débito"}});
        cfop("5102", "VENDA DENTRO DO ESTADO");
        cfop("6102", "VENDA FORA DO ESTADO");
        cfop("1202", "DEVOLUCAO DE VENDA");
        cfop("2202", "DEVOLUCAO FORA DO ESTADO");
        cfop("5904", "REMESSA FORA DO ESTABELECIMENTO", "Sim", "Sim");
        cfop("5949", "OUTRA SAIDA SEM ICMS", "Não");
        linha(f->wwTbl_vendedor, {{"CODIGO", "000001"}, {"NOME", "PEDRO VENDEDOR"}});
        cliente("000001", "JOAO DA SILVA", "RS", "000003");
        cliente("000002", "MARIA SOUZA", "SC", "000004");
        linha(f->wwTbl_forn, {{"CODIGO", "000001"},
                              {"NOME", "ATACADO SUL"},
                              {"RAZAO_SOCIAL", "ATACADO SUL LTDA"},
                              {"UF", "SC"}});
        linha(f->wwTbl_forn,
              {{"CODIGO", "000002"}, {"NOME", "MOINHO"}, {"RAZAO_SOCIAL", "MOINHO GAUCHO SA"}, {"UF", "RS"}});
        produto("000123", "ARROZ 5KG", 12.5, 10.0);
        produto("7891234567895", "FEIJAO PRETO 1KG", 8.0, 5.0);
        produto("000777", "SABAO EM BARRA", 2.0, 1.0);
    }
    void TearDown() override {
        fecha(tela);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::UnregisterForm(QStringLiteral("TVenda_devol"));
        win::Clock::resetOffset();
        AdministracaoFixture::TearDown();
    }

    static void fecha(QWidget* w) {
        if (!w) return;
        w->hide();
        delete w;
    }
    // The fields written over the current row of an open table.
    static void regrava(bde::Table& t, const QVariantMap& campos) {
        t.Edit();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
    }
    void parametros(const QVariantMap& campos) {
        bde::Table* p = f->wwtbl_parametros;
        if (!p->Active()) p->Open();
        regrava(*p, campos);
    }
    void cfop(const QString& codigo, const QString& descricao, const QString& icms = QStringLiteral("Sim"),
              const QString& fora = QStringLiteral("Não")) {
        linha(f->wwTbl_cfop, {{"CODIGO", codigo},
                              {"DESCRICAO", descricao},
                              {"CALC_ICMS", icms},
                              {"CALC_IPI", "Sim"},
                              {"CALC_FUNR", "Não"},
                              {"FORA_ESTB", fora}});
    }
    void cliente(const QString& codigo, const QString& nome, const QString& uf, const QString& praca) {
        linha(f->wwtbl_clientes, {{"CODIGO", codigo},
                                  {"NOME", nome},
                                  {"UF", uf},
                                  {"PRACA", praca},
                                  {"VENDEDOR", "000001"},
                                  {"CIDADE", uf == QLatin1String("RS") ? "PASSO FUNDO" : "LAGES"}});
    }
    void produto(const QString& codigo, const QString& nome, double preco, double custo) {
        linha(f->wwtbl_produto, {{"CODIGO", codigo},
                                 {"NOME", nome},
                                 {"PRECO_VEND", preco},
                                 {"PRECO_CUST", custo},
                                 {"SALDO_INI", 50.0},
                                 {"SALDO_ATU", 50.0},
                                 {"PESO_BRUTO", 5.2},
                                 {"PESO_LIQUI", 5.0},
                                 {"UNIDADE", "UN"}});
        linha(f->tbl_prdtrib, {{"COD_PROD", codigo},
                               {"UF", "RS"},
                               {"PERC_ICM", 17.0},
                               {"PERC_IPI", 0.0},
                               {"COD_STRIB", "000"},
                               {"CLAS_FISC", "01"}});
    }

    // What importing orders needs: the second own series "M10", the default fiscal codes, a payment form
    // of two terms and the internal-transfer customer.
    void dadosDePedidos() {
        parametros({{"SERIE2", "M10"}});
        cfop("5101", "VENDA A PRAZO");
        cfop("6108", "VENDA A PRAZO FORA");
        bde::Table* padrao = f->CFOP;
        if (!padrao->Active()) padrao->Open();
        if (padrao->IsEmpty())
            padrao->Append();
        else
            padrao->Edit();
        for (auto [campo, valor] : {std::pair{"AvistaRS", "5102"}, std::pair{"AprazoRS", "5101"},
                                    std::pair{"AvistaFORA", "6102"}, std::pair{"AprazoFORA", "6108"}})
            padrao->FieldByName(QLatin1String(campo)).SetAsString(QLatin1String(valor));
        padrao->Post();
        linha(f->wwtbl_Fpagto, {{"CODIGO", "000001"}, {"NOME", "30/60"}});
        for (int dias : {30, 60})
            linha(f->tbl_prazos, {{"FPAGTO", "000001"}, {"DIAS", dias}});
        cliente("001840", "FILIAL TRANSFERENCIA", "RS", "000003");
    }
    // An order, its items and its planned installments.
    void pedido(const QString& codigo, const QString& cliente, const QString& forma, QVariantMap mais = {}) {
        QVariantMap campos{{"CODIGO", codigo},     {"CLIENTE", cliente},  {"NOM_CLI", "CLIENTE DO PEDIDO"},
                           {"VENDEDOR", "000001"}, {"FORM_PAGTO", forma}, {"TIPO_PAGAMENTO", "BOLETO"},
                           {"VLR_TOTAL", 250.0},   {"CARGA", 12},         {"GERADO", "Não"}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            campos[it.key()] = it.value();
        linha(f->wwtbl_pedidos, campos);
    }
    void itemPedido(const QString& pedido, int seq, const QString& produto, double quantidade, double preco,
                    const QString& descricao = {}) {
        linha(f->wwtbl_pedditem, {{"PEDIDO", pedido},
                                  {"SEQ", seq},
                                  {"COD_PRODUTO", produto},
                                  {"QUANTIDADE", quantidade},
                                  {"VL_UNITARIO", preco},
                                  {"TBL_PRECO", "01"},
                                  {"DESCRICAO", descricao}});
    }
    static void parcelaPedido(const QString& pedido, int n, QDate data, double valor) {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO"));
        t.SetTableName(QStringLiteral("Parcelas.db"));
        t.Open();
        t.Append();
        t.FieldByName(QStringLiteral("Pedido")).SetAsString(pedido);
        t.FieldByName(QStringLiteral("Carga")).SetAsFloat(12);
        t.FieldByName(QStringLiteral("Documento")).SetAsString(pedido + "/" + QString::number(n));
        t.FieldByName(QStringLiteral("Data")).SetAsDate(data);
        t.FieldByName(QStringLiteral("Valor")).SetAsFloat(valor);
        t.Post();
    }
    // The screen as the menu opens it, on a window of its own, active.
    void abreTela() {
        tela = qobject_cast<notas::TVenda_devol*>(
            core::CreateRegisteredForm(QStringLiteral("TVenda_devol"), nullptr));
        ASSERT_TRUE(tela);
        tela->Show();
        ASSERT_TRUE(testsupport::showActive(tela));
    }
    void teclas(const QString& keys) {
        if (!tela->isActiveWindow()) {
            ASSERT_TRUE(testsupport::showActive(tela));
        }
        testsupport::typeKeys(tela, keys);
    }
    void clica(QAbstractButton* b) {
        if (!tela->isActiveWindow()) {
            ASSERT_TRUE(testsupport::showActive(tela));
        }
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void clicaAba(QTabBar* abas, int i) {
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(i).center());
    }
    QString foco() const { return testsupport::focusName(); }

    // "&Incluir" for a process, then the date as proposed, the book, and the series typed (and the number,
    // for a series other than the firm's own).
    void inicia(const QString& serie, const QString& numero = {}, int processo = 0) {
        clica(tela->RG_Processo->Buttons(processo));
        clica(tela->bbtn_incluir);
        ASSERT_EQ(foco(), "MEdit_dtnota");
        teclas("{Enter}{Enter}");
        ASSERT_EQ(foco(), "MEdit_serie");
        teclas(serie + "{Enter}");
        if (!numero.isEmpty()) {
            ASSERT_EQ(foco(), "Edit_nota");
            teclas(numero + "{Enter}");
        }
    }
    // The header of "Principal" (the seller as the customer's register gives it, unless typed; the payment
    // form when given) and "Dados Complementares" down to the plate, which opens "Produtos".
    void cabecalho(const QString& parceiro, const QString& cfop, const QString& vendedor = {},
                   const QString& forma = {}) {
        ASSERT_EQ(foco(), "wwDBLCD_cliente");
        teclas(parceiro + "{Enter}");
        // A supplier's name is not typed over.
        if (foco() == QLatin1String("DBEdit_nomecli")) teclas("{Enter}");
        ASSERT_EQ(foco(), "wwDBLCD_vendedor") << dialogs.texts().join('|').toStdString();
        teclas(vendedor + "{Enter}");
        ASSERT_EQ(foco(), "wwDBLCD_cfop");
        teclas(cfop + "{Enter}");
        ASSERT_EQ(foco(), "wwDBLCD_formapagto") << dialogs.texts().join('|').toStdString();
        teclas(forma + "{Enter}{Enter}");
        ASSERT_EQ(foco(), "DBEdit_dtsaida");
        teclas("{Enter}{Enter}1{Enter}{Enter}{Enter}S{Enter}{Enter}{Enter}{Enter}");
        ASSERT_EQ(foco(), "wwDBLCD_transp");
        teclas("{Enter}{Enter}");
        ASSERT_EQ(foco(), "Edit_Produto");
    }
    // The substitution base and value of an item, on the screens that ask for them.
    struct Substituicao {
        QString base, valor;
    };
    // One item: the product, the quantity, the price as proposed (or typed), the substitution when the
    // screen asks for it, no discount.
    void item(const QString& produto, const QString& quantidade, const QString& preco = {},
              const std::optional<Substituicao>& substituicao = std::nullopt) {
        // Back from a dialog, the screen is the active window again.
        if (!tela->isActiveWindow()) {
            ASSERT_TRUE(testsupport::showActive(tela));
        }
        ASSERT_EQ(foco(), "Edit_Produto");
        teclas(produto + "{Enter}");
        ASSERT_EQ(foco(), "DBEdit_quantidade") << dialogs.texts().join('|').toStdString();
        tela->DBEdit_quantidade->selectAll();
        teclas(quantidade + "{Enter}");
        ASSERT_EQ(foco(), "DBEdit_vlrunitario");
        if (!preco.isEmpty()) {
            tela->DBEdit_vlrunitario->selectAll();
            teclas(preco);
        }
        teclas("{Enter}");
        if (substituicao) {
            ASSERT_EQ(foco(), "DBEdit18") << dialogs.texts().join('|').toStdString();
            teclas(substituicao->base + "{Enter}");
            ASSERT_EQ(foco(), "DBEdit19");
            teclas(substituicao->valor + "{Enter}");
        }
        ASSERT_EQ(foco(), "DBEdit_percdesc") << dialogs.texts().join('|').toStdString();
        teclas("{Enter}{Enter}");
    }

    // "&Incluir" with "Importação Pedido/O.S." and the order typed in its box.
    void importa(const QString& codigo) {
        clica(tela->RG_Processo->Buttons(notas::TVenda_devol::ImportacaoPedido));
        clica(tela->bbtn_incluir);
        ASSERT_EQ(foco(), "Edit_Pedd");
        teclas(codigo + "{Enter}");
    }
    // The nota the list stands on, opened for maintenance on a page.
    void abreNaPagina(int pagina) {
        QWidget* lista = tela->wwDBGrid1->viewport();
        QTest::mouseDClick(lista, Qt::LeftButton, {},
                           tela->wwDBGrid1->visualRect(tela->wwDBGrid1->currentIndex()).center());
        ASSERT_EQ(tela->AbaSuperior->ActivePageIndex(), 1);
        if (pagina != 0) clicaAba(tela->AbaInferior, pagina);
    }

    static void poe(const QString& tabela, const QVariantMap& campos) {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO"));
        t.SetTableName(tabela);
        t.Open();
        t.Append();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
    }
    // Changes fields of the rows whose field `onde` holds `valor`.
    static void altera(const QString& tabela, const QString& onde, const QVariant& valor,
                       const QVariantMap& campos) {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO"));
        t.SetTableName(tabela);
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.FieldByName(onde).AsString() != valor.toString()) continue;
            t.Edit();
            for (auto it = campos.begin(); it != campos.end(); ++it)
                t.FieldByName(it.key()).SetValue(it.value());
            t.Post();
        }
    }
    // The sums of the day rows of the cash book.
    static double caixaDoDia() {
        double s = 0;
        for (const QString& l : linhas(QStringLiteral("SLDCAIXA.DB"), {"CREDITO", "DEBITO"})) {
            const QStringList v = l.split(' ');
            s += rtl::StrToFloat(v.value(0)) - rtl::StrToFloat(v.value(1));
        }
        return std::abs(s);
    }
    // Rows of a table as the disk has them, in an order: the fields asked for, joined by " " (or `junta`).
    static QStringList linhas(const QString& tabela, const QStringList& campos, const QString& ordem = {},
                              QChar junta = QLatin1Char(' ')) {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO"));
        t.SetTableName(tabela);
        if (!ordem.isEmpty()) t.SetIndexFieldNames(ordem);
        t.Open();
        QStringList r;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList l;
            for (const QString& c : campos)
                l << t.FieldByName(c).AsString();
            r << l.join(junta);
        }
        return r;
    }
    static QString campo(const QString& tabela, const QString& chave, const QVariant& valor,
                         const QString& nome) {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO"));
        t.SetTableName(tabela);
        t.Open();
        return t.Lookup(chave, {valor}, nome).toString();
    }
    static double saldo(const QString& produto) {
        return campo(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), produto,
                     QStringLiteral("SALDO_ATU"))
            .toDouble();
    }

    testsupport::ScriptedDialogs dialogs;
    QPointer<notas::TVenda_devol> tela;
};

// Another workstation, in a child process: its own main form and the sale screen of a class, shown and
// active. `registra` registers the screens beyond the sale screens.
class EstacaoFilha {
public:
    explicit EstacaoFilha(const QString& classe, const std::function<void()>& registra = {})
        : principal(std::make_unique<core::TT_Inicial>()) {
        principal->FormCreate();
        notas::RegistraNotas();
        if (registra) registra();
        tela = qobject_cast<notas::TVenda_devol*>(core::CreateRegisteredForm(classe, nullptr));
        if (!tela) return;
        tela->Show();
        ativa = testsupport::showActive(tela);
    }
    ~EstacaoFilha() { delete tela.data(); }
    EstacaoFilha(const EstacaoFilha&) = delete;
    EstacaoFilha& operator=(const EstacaoFilha&) = delete;
    bool pronta() const { return tela && ativa; }

    // Starts `n` notas as an operator does: "&Incluir", the keys up to the partner, "&Grava"; stops at the
    // first box `falhas` counts. 0, 4 after a box, 6 when the cursor missed the partner.
    int iniciaNotas(int n, const QString& teclasAteParceiro, const int& falhas) {
        for (int i = 0; i < n && falhas == 0; ++i) {
            QTest::mouseClick(tela->bbtn_incluir, Qt::LeftButton);
            testsupport::typeKeys(tela, teclasAteParceiro);
            if (testsupport::focusName() != QLatin1String("wwDBLCD_cliente")) return 6;
            QTest::mouseClick(tela->bbtn_grava, Qt::LeftButton);
        }
        return falhas == 0 ? 0 : 4;
    }
    // Imports an order as an operator does and records it: 0, 3 when refused as already made into a nota,
    // 4 after any other box, 6 when the import did not reach the partner. `digitado` runs once the code is
    // typed. The boxes shown go to the standard error.
    int importaPedido(const vcl::DialogScript& roteiro, const QString& pedido,
                      const std::function<void()>& digitado = {}) {
        QTest::mouseClick(tela->RG_Processo->Buttons(notas::TVenda_devol::ImportacaoPedido), Qt::LeftButton);
        QTest::mouseClick(tela->bbtn_incluir, Qt::LeftButton);
        testsupport::typeKeys(tela, pedido + QStringLiteral("{Enter}"));
        if (digitado) digitado();
        int codigo = 6;
        QStringList caixas = roteiro.texts();
        if (caixas.isEmpty() && testsupport::focusName() == QLatin1String("wwDBLCD_cliente")) {
            QTest::mouseClick(tela->bbtn_grava, Qt::LeftButton);
            caixas = roteiro.texts();
            codigo = caixas.isEmpty() ? 0 : 4;
        } else if (caixas == QStringList{QStringLiteral("Pedido selecionado já gerou Nota Fiscal")}) {
            codigo = 3;
        }
        for (const QString& c : caixas)
            fprintf(stderr, "%s\n", qPrintable(c));
        return codigo;
    }

    // A child workstation's whole import of `args[0]` on the screen `classe`: with "anuncia" in `args[1]` it
    // says when it starts the import and then waits to be killed. 5 when the screen could not be shown.
    static int importaNaEstacao(const QString& classe, const QStringList& args,
                                const std::function<void()>& registra) {
        const bool anuncia = args.value(1) == QLatin1String("anuncia");
        vcl::DialogScript roteiro([](const QString&) {});
        EstacaoFilha estacao(classe, registra);
        if (!estacao.pronta()) return 5;
        if (anuncia) {
            printf("importando\n");
            fflush(stdout);
        }
        return estacao.importaPedido(roteiro, args.value(0), [anuncia] {
            if (anuncia) QThread::sleep(120);
        });
    }

    std::unique_ptr<core::TT_Inicial> principal;
    QPointer<notas::TVenda_devol> tela;
    bool ativa = false;
};

} // namespace notastest
