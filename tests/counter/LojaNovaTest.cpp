// A new shop's first sales at the counter, on the data the first start makes and the parameters the user
// types: the state typed in small letters still finds the products' tax rows, and the cash sale goes into
// the cash book without anybody having chosen its account.
#include "VendaBalcaoFixture.h"
#include "core/Auto0015.h"
#include "core/MenuPrincipal.h"
#include "core/PrimeiroAcesso.h"
#include "counter/BemaVend.h"
#include "counter/ConsultaClientesFinanceiro.h"
#include "platform/bde/Field.h"
#include "platform/ecf/BibliotecasPrograma.h"
#include "platform/ecf/EmuladoConjunto.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"
#include "printers/Impfisc.h"
#include "support/Modal.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

class LojaNovaTest : public vendabalcaotest::TelaDoCupomFixture {
protected:
    // The folder as the first start leaves it, before the main form opens its tables.
    void AntesDoPrincipal() override { core::PreparaDadosIniciais(); }

    // The first start typed on a data folder without users: firm, user and password, the printer and its
    // port chosen from their lists. The program's libraries follow the port the parameters name, as the
    // program's own set does.
    void primeiroAcesso(const QString& modelo, const QString& porta) {
        ecf::DefineBibliotecasDoPrograma(libs->conjunto(true));
        delete f->PrgFisc1;
        f->PrgFisc1 = new printers::TPrgFisc(libs->conjunto(true), f.get());
        bde::Table* usuarios = f->wwtbl_usuarios;
        usuarios->Open();
        while (!usuarios->IsEmpty()) {
            usuarios->First();
            usuarios->Delete();
        }
        testsupport::quandoAbrirModal<vcl::TForm>([modelo, porta](vcl::TForm& t) {
            auto* razao = t.findChild<QLineEdit*>(QStringLiteral("Edit_razao"));
            ASSERT_TRUE(razao);
            razao->setFocus();
            testsupport::typeKeys(razao, QStringLiteral("LOJA NOVA{Tab}{Tab}CAIXA{Tab}1234{Tab}1234{Tab}"));
            for (auto [nome, texto] :
                 {std::pair{"Combo_impressora", modelo}, std::pair{"Combo_porta", porta}}) {
                auto* lista = t.findChild<QComboBox*>(QLatin1String(nome));
                ASSERT_GE(lista->findText(texto), 0) << texto.toStdString();
                lista->setCurrentIndex(lista->findText(texto));
            }
            QTest::mouseClick(t.findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
        });
        ASSERT_TRUE(core::PrimeiroAcesso(*f));
    }
    // F5, then each item (code, quantity) at its offered price, registered; the closing page by F3.
    void cupom(const QList<std::pair<QString, QString>>& itens) {
        teclas(tela->Bbtn_abrir, "{F5}");
        for (const auto& [codigo, quantidade] : itens) {
            teclas(tela->Edit_Produto, codigo + "{Enter}");
            teclas(tela->EditVlr, "{Enter}");
            tela->Edit1->selectAll();
            teclas(tela->Edit1, quantidade + "{Enter}");
            if (tela->Bbtn_registra->isEnabled()) QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
        }
        teclas(tela->Edit_Produto, "{F3}");
    }
    // The amount paid typed over what the field proposes (empty: the field cleared), then "Finalizar Cupom".
    void fecha(const QString& pago) {
        enterAte(tela->DBEdit_vlrPago);
        tela->DBEdit_vlrPago->selectAll();
        teclas(tela->DBEdit_vlrPago, pago.isEmpty() ? QStringLiteral("{Bs}{Enter}") : pago + "{Enter}");
        QTest::mouseClick(tela->BBtn_fechar2, Qt::LeftButton);
    }
    QString bobina() {
        QFile f(libs->impressora.arquivoBobina());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // The firm's data and its fiscal printer, typed on the parameters screen as the shop's owner does.
    void parametrosDaLoja(const QString& uf, const QString& modelo = QStringLiteral("Bematech 2100")) {
        testsupport::quandoAbrirModal<core::TParametros>([uf, modelo](core::TParametros& t) {
            QWidget* razao = t.Controle(QStringLiteral("RAZAO_SOCIAL"));
            razao->setFocus();
            // Over the name the first start typed.
            if (auto* e = qobject_cast<QLineEdit*>(razao)) e->selectAll();
            testsupport::typeKeys(razao, QStringLiteral("LOJA NOVA{Enter}{Enter}{Enter}{Enter}") + uf);
            EXPECT_EQ(testsupport::focusName(), "UF");
            QTest::mouseClick(t.Bbtn_grava, Qt::LeftButton);
            t.Caderno_parametros->setCurrentIndex(3);
            QComboBox* impressora = t.Combo_impressora;
            impressora->setCurrentIndex(impressora->findText(modelo));
            emit impressora->activated(impressora->currentIndex());
            QTest::mouseClick(t.Bbtn_sair, Qt::LeftButton);
        });
        f->Comando(QStringLiteral("Item_parametrosClick"));
    }
    // The firm's CNPJ and state registration and the shop's scale, typed on the parameters' first page.
    void dadosDaFirma(const QString& cnpj, const QString& ie, const QString& balanca) {
        testsupport::quandoAbrirModal<core::TParametros>([=](core::TParametros& t) {
            for (auto [campo, texto] : {std::pair{"CGC", cnpj}, std::pair{"INSCRICAO", ie}}) {
                if (texto.isEmpty()) continue;
                QWidget* w = t.Controle(QLatin1String(campo));
                w->setFocus();
                testsupport::typeKeys(w, texto + QStringLiteral("{Enter}"));
            }
            if (!balanca.isEmpty()) {
                auto* lista = qobject_cast<QComboBox*>(t.Controle(QStringLiteral("BALANCA")));
                ASSERT_TRUE(lista);
                lista->setFocus();
                lista->setCurrentIndex(lista->findText(balanca));
                emit lista->activated(lista->currentIndex());
            }
            QTest::mouseClick(t.Bbtn_grava, Qt::LeftButton);
            QTest::mouseClick(t.Bbtn_sair, Qt::LeftButton);
        });
        f->Comando(QStringLiteral("Item_parametrosClick"));
    }
    // A product as its register stores it, with the tax row of the shop's state (kept in capitals).
    void produto(const QString& codigo, const QString& nome, double preco) {
        linha(f->wwtbl_produto,
              {{"CODIGO", codigo}, {"NOME", nome}, {"PRECO_VEND", preco}, {"UNIDADE", "UN"}});
        linha(f->tbl_prdtrib, {{"COD_PROD", codigo},
                               {"UF", "SC"},
                               {"TRIBUTO", "Tributado"},
                               {"PERC_ICM", 18},
                               {"COD_STRIB", "000"}});
    }
    // A new shop on a Bematech 2100 at COM1, its state SC, selling one product (code 000001).
    void lojaComUmProduto(const QString& nome, double preco) {
        primeiroAcesso(QStringLiteral("Bematech 2100"), QStringLiteral("COM1"));
        parametrosDaLoja(QStringLiteral("SC"));
        produto(QStringLiteral("000001"), nome, preco);
    }
    // The last sale header, as the screen stored it.
    static std::unique_ptr<bde::Table> ultimaVenda() {
        auto v = std::make_unique<bde::Table>();
        v->SetDatabaseName(QStringLiteral("KALMIRO1"));
        v->SetTableName(QStringLiteral("VENDDEVO.DB"));
        v->Open();
        v->Last();
        return v;
    }
    static QStringList titulos() {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO1"));
        t.SetTableName(QStringLiteral("CTARECEB.DB"));
        t.Open();
        t.SetIndexFieldNames(QStringLiteral("CONTROLE;DOCUMENTO"));
        QStringList out;
        for (t.First(); !t.Eof(); t.Next())
            out << QStringList{t.FieldByName("DOCUMENTO").AsString(), t.FieldByName("COD_PARC").AsString(),
                               t.FieldByName("VALOR").AsString(), t.FieldByName("COD_CLIENTE").AsString()}
                       .join(' ');
        return out;
    }
    static QStringList caixa() {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO"));
        t.SetTableName(QStringLiteral("TBLCAIXA.DB"));
        t.Open();
        QStringList out;
        for (t.First(); !t.Eof(); t.Next())
            out << QStringList{t.FieldByName("HISTORIC").AsString(), t.FieldByName("VALOR").AsString(),
                               t.FieldByName("CONTA").AsString()}
                       .join(' ');
        return out;
    }
};

// The first start's port list as IF_PORTA counts the ports (0 is COM1): "COM1" chosen there is the port
// the coupon prints on.
TEST_F(LojaNovaTest, PortaEscolhidaNoPrimeiroAcessoEhADaVenda) {
    primeiroAcesso(QStringLiteral("Bematech 2100"), QStringLiteral("COM1"));
    bde::Table* p = f->wwtbl_parametros;
    p->Refresh();
    EXPECT_EQ(p->FieldByName("IF_PORTA").AsInteger(), 0);
    parametrosDaLoja(QStringLiteral("SC"));
    produto("000001", "CANETA AZUL", 2.5);

    abreTela();
    cupom({{"1", "2"}});
    fecha(QStringLiteral("5"));

    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(libs->impressora.arquivoBobina().endsWith(QLatin1String("/COM1.bobina.txt")))
        << libs->impressora.arquivoBobina().toStdString();
    EXPECT_TRUE(bobina().contains(QLatin1String("CANETA AZUL")));
}

// "Finalizar Cupom" on a cash sale with "Valor Pago" left empty: the sale is paid its total (what the field
// proposes), the coupon closes with no message, the roll prints its totals once and the cash book gets the
// total.
TEST_F(LojaNovaTest, ValorPagoVazioNaVendaAVistaEhOTotal) {
    primeiroAcesso(QStringLiteral("Bematech"), QStringLiteral("COM1"));
    parametrosDaLoja(QStringLiteral("SC"), QStringLiteral("Bematech"));
    produto("000001", "CANETA AZUL", 2.5);

    abreTela();
    cupom({{"1", "3"}});
    fecha(QString());

    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(bobina().count(QLatin1String("SUBTOTAL")), 1) << bobina().toStdString();
    const auto venda = ultimaVenda();
    const bde::Table& v = *venda;
    EXPECT_EQ(v.FieldByName("VLR_PAGO").AsFloat(), 7.5);
    EXPECT_EQ(v.FieldByName("TROCO").AsFloat(), 0);
    EXPECT_EQ(caixa(), QStringList{"000001 7,5 " + core::ContaCaixaInicial()});
}

// A customer typed on the closing page and then cleared is off the sale: the coupon prints no customer,
// and the sale, its items, its cash entry and the product history carry none.
TEST_F(LojaNovaTest, ClienteApagadoNoFechamentoSaiDaVenda) {
    lojaComUmProduto("CANETA AZUL", 2.5);
    linha(f->wwtbl_clientes, {{"CODIGO", "000001"},
                              {"NOME", "JOSE DA SILVA"},
                              {"ENDERECO", "RUA DAS FLORES 10"},
                              {"CIDADE", "LAGES"},
                              {"UF", "SC"},
                              {"CPF", "123.456.789-09"}});

    abreTela();
    cupom({{"1", "2"}});
    enterAte(tela->Cliente1);
    teclas(tela->Cliente1, "1{Enter}");
    ASSERT_EQ(tela->LabelCliente->text(), "JOSE DA SILVA");
    // Back in the field: cleared and left.
    teclas(tela->Cliente1, "{End}{Bs}{Bs}{Bs}{Bs}{Bs}{Bs}{Enter}");
    EXPECT_TRUE(tela->LabelCliente->text().isEmpty());
    teclas(tela->wwDBLCD_vendedor, "{Enter}");
    QTest::mouseClick(tela->BBtn_fechar2, Qt::LeftButton);

    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    for (const char* dado : {"JOSE", "FLORES", "123.456.789-09"})
        EXPECT_FALSE(bobina().contains(QLatin1String(dado))) << dado;
    auto consulta = [](const char* tabela, const QString& campo) {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO1"));
        t.SetTableName(QLatin1String(tabela));
        t.Open();
        QStringList out;
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName(campo).AsString().trimmed();
        return out.join('|');
    };
    EXPECT_EQ(consulta("VENDDEVO.DB", "COD_CLIENTE"), "");
    EXPECT_EQ(consulta("VENDDEVO.DB", "NOME_CLI"), "");
    EXPECT_EQ(consulta("VENDITEM.DB", "COD_CLIENTE"), "");
    EXPECT_EQ(consulta("HistoPro.DB", "NOME_CLI"), "");
    EXPECT_EQ(consulta("TBLCAIXA.DB", "COMP_HIS"), "");
}

// An item of 1,5 x 1,99 is valued 2,98 by the printer (cut to the cent): the sale's products value, ICMS
// base and total are those 2,98, as on the roll, not the 2,985 worked out rounded to 2,99.
TEST_F(LojaNovaTest, CabecalhoSomaOsValoresComoAImpressora) {
    lojaComUmProduto("SABAO EM BARRA", 1.99);

    abreTela();
    cupom({{"1", "1,5"}});
    fecha(QStringLiteral("5"));

    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(bobina().contains(QRegularExpression(QStringLiteral("SUBTOTAL R\\$ +2,98"))))
        << bobina().toStdString();
    const auto venda = ultimaVenda();
    const bde::Table& v = *venda;
    for (const char* campo : {"TOT_PROD", "BASE_ICMS", "TOT_NOTA"})
        EXPECT_EQ(v.FieldByName(QLatin1String(campo)).AsFloat(), 2.98) << campo;
    EXPECT_EQ(v.FieldByName("TROCO").AsFloat(), 2.02);
}

// Commissions by seller (the first start's choice), 2 % cash and 3 % credit: a credit coupon of 52,50
// earns the credit rate, 1,58, the payment form being set after the items; a cash one the cash rate.
TEST_F(LojaNovaTest, ComissaoDaVendaAPrazoPelaTaxaAPrazo) {
    lojaComUmProduto("CANETA AZUL", 2.5);
    linha(f->wwTbl_vendedor,
          {{"CODIGO", "000001"}, {"NOME", "PEDRO VENDEDOR"}, {"COMISSAO", 2}, {"COMISSAO1", 3}});
    linha(f->wwtbl_clientes,
          {{"CODIGO", "000001"}, {"NOME", "JOSE DA SILVA"}, {"CIDADE", "LAGES"}, {"UF", "SC"}});
    linha(f->wwtbl_Fpagto, {{"CODIGO", "000001"}, {"NOME", "3X"}, {"ARREDOND", "Primeira Parcela"}});
    for (int dias : {30, 60, 90})
        linha(f->tbl_prazos, {{"FPAGTO", "000001"}, {"DIAS", dias}});

    abreTela();
    cupom({{"1", "21"}});
    enterAte(tela->Cliente1);
    teclas(tela->Cliente1, "1{Enter}");
    teclas(tela->wwDBLCD_vendedor, "1{Enter}");
    tela->wwDBLCD_formapagto->selectAll();
    teclas(tela->wwDBLCD_formapagto, "1{Enter}");
    QApplication::processEvents();
    QTest::mouseClick(tela->BBtn_fechar2, Qt::LeftButton);

    cupom({{"1", "21"}});
    fecha(QStringLiteral("60"));

    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    bde::Table v;
    v.SetDatabaseName(QStringLiteral("KALMIRO1"));
    v.SetTableName(QStringLiteral("VENDDEVO.DB"));
    v.Open();
    v.SetIndexFieldNames(QStringLiteral("CONTROLE"));
    QStringList comissoes;
    for (v.First(); !v.Eof(); v.Next())
        comissoes << v.FieldByName("VL_COMISS").AsString();
    EXPECT_EQ(comissoes, (QStringList{"1,58", "1,05"}));
}

// A new shop weighing on a Toledo scale, no port setting: the new printer values items as the shop does,
// rounded. The item of 1,5 x 1,99 is 2,99 on the roll, in the item and in the total; nothing is said.
TEST_F(LojaNovaTest, ImpressoraNovaArredondaComoABalancaDaLoja) {
    primeiroAcesso(QStringLiteral("Bematech 2100"), QStringLiteral("COM1"));
    parametrosDaLoja(QStringLiteral("SC"));
    dadosDaFirma({}, {}, QStringLiteral("Toledo"));
    bde::Table* p = f->wwtbl_parametros;
    p->Refresh();
    ASSERT_EQ(p->FieldByName("BALANCA").AsString(), "Toledo");
    produto("000001", "SABAO EM BARRA", 1.99);

    abreTela();
    cupom({{"1", "1,5"}});
    fecha(QStringLiteral("5"));

    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    libs->impressora.sincroniza();
    EXPECT_TRUE(libs->impressora.arredonda());
    EXPECT_TRUE(bobina().contains(QRegularExpression(QStringLiteral("SUBTOTAL R\\$ +2,99"))))
        << bobina().toStdString();
    const auto venda = ultimaVenda();
    const bde::Table& v = *venda;
    EXPECT_EQ(v.FieldByName("TOT_NOTA").AsFloat(), 2.99);
    EXPECT_EQ(v.FieldByName("TROCO").AsFloat(), 2.01);
}

// The printer's day began cutting; the owner then sets a Toledo scale: the first coupon on the screen says
// once that the printer cuts and the shop rounds, and what to do; the next coupon says nothing.
TEST_F(LojaNovaTest, ImpressoraQueCortaNumaLojaQueArredondaEhAvisadaUmaVez) {
    lojaComUmProduto("SABAO EM BARRA", 1.99);
    abreTela();
    cupom({{"1", "2"}});
    fecha(QStringLiteral("5"));
    ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    tela->hide();
    delete tela;

    dadosDaFirma({}, {}, QStringLiteral("Toledo"));
    abreTela();
    dialogs.answer(vcl::mrOk);
    cupom({{"1", "1"}});
    fecha(QStringLiteral("5"));
    cupom({{"1", "1"}});
    fecha(QStringLiteral("5"));

    ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.texts().first(),
              "A impressora fiscal corta o valor de cada item no centavo, e esta loja o arredonda (Tipo de "
              "Balança nos Parâmetros: Toledo): o cupom e a venda podem diferir em um centavo. Acerte o Tipo "
              "de Balança nos Parâmetros ou peça ao técnico que programe a impressora para arredondar os "
              "valores; a impressora emulada não programada à parte segue os Parâmetros a partir da próxima "
              "Redução Z.");
    libs->impressora.sincroniza();
    EXPECT_FALSE(libs->impressora.arredonda());
}

// The roll heads each document with the firm's name, CNPJ and state registration typed in the parameters.
TEST_F(LojaNovaTest, BobinaComOCabecalhoDaFirma) {
    primeiroAcesso(QStringLiteral("Bematech 2100"), QStringLiteral("COM1"));
    parametrosDaLoja(QStringLiteral("SC"));
    dadosDaFirma(QStringLiteral("12.345.678/0001-95"), QStringLiteral("254.123.456"), {});
    produto("000001", "CANETA AZUL", 2.5);

    abreTela();
    cupom({{"1", "2"}});
    fecha(QStringLiteral("5"));

    const QString papel = bobina();
    EXPECT_FALSE(papel.contains(QLatin1String("ESTABELECIMENTO EMULADO")));
    EXPECT_TRUE(papel.contains(
        QRegularExpression(QStringLiteral("^ *LOJA NOVA *\\r?$"), QRegularExpression::MultilineOption)))
        << papel.toStdString();
    EXPECT_TRUE(papel.contains(QLatin1String("CNPJ:12.345.678/0001-95 IE:254.123.456")))
        << papel.toStdString();
}

// The state typed "sc" is kept "SC": the item finds its tax rate on the printer. The cash sale closes with
// no message and its money enters the cash book under the account and history of the first start.
TEST_F(LojaNovaTest, PrimeiraVendaAVistaEntraNoCaixa) {
    parametrosDaLoja(QStringLiteral("sc"));
    bde::Table* p = f->wwtbl_parametros;
    p->Refresh();
    EXPECT_EQ(p->FieldByName("UF").AsString(), "SC");
    produto("000001", "CANETA AZUL", 2.5);

    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    teclas(tela->Edit_Produto, "1{Enter}");
    teclas(tela->EditVlr, "{Enter}");
    tela->Edit1->selectAll();
    teclas(tela->Edit1, "4{Enter}");
    if (tela->Bbtn_registra->isEnabled()) QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    teclas(tela->Edit_Produto, "{F3}");
    enterAte(tela->DBEdit_vlrPago);
    tela->DBEdit_vlrPago->selectAll();
    teclas(tela->DBEdit_vlrPago, "10{Enter}");
    QTest::mouseClick(tela->BBtn_fechar2, Qt::LeftButton);

    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(caixa(), QStringList{"000001 10 " + core::ContaCaixaInicial()});
}

// The first credit sale, in three terms of 30, 60 and 90 days with no down payment, on the "Bematech": the
// coupon closes with no message (the printer gets no payment of nothing, and the rest is paid on the
// payment text so the coupon can close), the three installments are the customer's, and nothing enters
// the cash book.
TEST_F(LojaNovaTest, PrimeiraVendaAPrazoSemEntrada) {
    parametrosDaLoja(QStringLiteral("SC"), QStringLiteral("Bematech"));
    produto("000001", "CANETA AZUL", 2.5);
    linha(f->wwtbl_clientes,
          {{"CODIGO", "000001"}, {"NOME", "JOSE DA SILVA"}, {"CIDADE", "LAGES"}, {"UF", "SC"}});
    linha(f->wwtbl_Fpagto, {{"CODIGO", "000001"}, {"NOME", "3X"}, {"ARREDOND", "Primeira Parcela"}});
    for (int dias : {30, 60, 90})
        linha(f->tbl_prazos, {{"FPAGTO", "000001"}, {"DIAS", dias}});

    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    teclas(tela->Edit_Produto, "1{Enter}");
    teclas(tela->EditVlr, "{Enter}");
    tela->Edit1->selectAll();
    teclas(tela->Edit1, "6{Enter}");
    if (tela->Bbtn_registra->isEnabled()) QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    teclas(tela->Edit_Produto, "{F3}");
    enterAte(tela->Cliente1);
    teclas(tela->Cliente1, "1{Enter}");
    teclas(tela->wwDBLCD_vendedor, "{Enter}");
    tela->wwDBLCD_formapagto->selectAll();
    teclas(tela->wwDBLCD_formapagto, "1{Enter}");
    QApplication::processEvents();
    QTest::mouseClick(tela->BBtn_fechar2, Qt::LeftButton);

    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(titulos().size(), 3) << titulos().join('|').toStdString();
    for (const QString& t : titulos())
        EXPECT_TRUE(t.endsWith(" 5 000001")) << t.toStdString();
    EXPECT_TRUE(caixa().isEmpty()) << caixa().join('|').toStdString();
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
}

// Opening the "&Cadastros" menu reads the accounting program's files on a counter-sale screen made for
// it and never shown: the main form finds that routine of the screen, with nothing said on the console.
TEST_F(LojaNovaTest, MenuCadastrosAchaARotinaDaTelaDoCupom) {
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& texto) {
            if (texto.contains(QLatin1String("QMetaObject")) || texto.contains(QLatin1String("method")))
                avisos << texto;
        });
    f->AtualizaComandos();
    QAction* cadastros = core::ItemDoMenu(f->Completo, {"&Cadastros"});
    ASSERT_TRUE(cadastros && cadastros->menu());
    EXPECT_TRUE(cadastros->isEnabled());
    cadastros->menu()->popup(QPoint(10, 10));
    QTest::qWait(10);
    cadastros->menu()->hide();
    qInstallMessageHandler(anterior);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join('|').toStdString();
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace
