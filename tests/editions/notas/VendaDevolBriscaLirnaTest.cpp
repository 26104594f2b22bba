// The Brisca and Lirna editions of the sale and return screen beside the Kord one, on a new shop's data: how
// the main form opens them and what each refuses; a nota typed by keys on each of the three (observations of
// 80, 81 and 160 characters, the plate, the minimum-stock cases, the issue with or without the discount line
// and the edition's print); an order of a customer of another state imported on Kord and on Lirna; the
// customer's concept through a contra nota; the counter screen each one brings back after a coupon.
#include "KordFixture.h"

#include "editions/notas/Auto0021Brisca.h"
#include "editions/notas/Auto0021Kord.h"
#include "editions/notas/Auto0021Lirna.h"
#include "notas/RelatorioDuplicata.h"
#include "platform/vcl/DBNavigator.h"

#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace kordtest {

namespace {

const char* const kEdicoes[] = {"TVenda_devolKord", "TVenda_devolBrisca", "TVenda_devolLirna"};
enum { Kord, Brisca, Lirna };

// An edition's print, standing in: the screen it was opened over and the nota it stood on; it closes
// itself.
class ImpressaoEdicao : public vcl::TForm {
public:
    ImpressaoEdicao(QWidget* owner, QString nome)
        : vcl::TForm(owner), m_tela(qobject_cast<notas::TVenda_devol*>(owner)), m_nome(std::move(nome)) {}
    void FormShow() override {
        notas::TVenda_devol* tela = m_tela;
        vistas << m_nome + QLatin1Char(' ') + (tela ? tela->objectName() : QStringLiteral("?")) +
                      QLatin1Char(' ') +
                      (tela ? tela->wwtbl_venddevol->FieldByName("NRO_NOTA").AsString() : QString());
        QTimer::singleShot(0, this, [this] { SetModalResult(vcl::mrOk); });
    }
    static inline QStringList vistas;

private:
    QPointer<notas::TVenda_devol> m_tela;
    QString m_nome;
};

class VendaDevolBriscaLirnaTest : public KordFixture {
protected:
    void SetUp() override {
        KordFixture::SetUp();
        m_nivel = core::NivelUsuario;
        core::NivelUsuario = 5;
        parametros({{"PROX_S1", 120}, {"ESTQ_NEGAT", "Não"}});
        for (const char* p : {"TTela_ImprNotaKORD", "TTela_ImprNotaBrisca", "TTela_ImprNotaLirna"}) {
            const QString nome = QLatin1String(p);
            core::RegisterForm(nome, [nome](QWidget* owner) -> vcl::TForm* {
                return new ImpressaoEdicao(owner, nome);
            });
        }
        ImpressaoEdicao::vistas.clear();
    }
    void TearDown() override {
        fecha(tela);
        for (const char* c : {"TTela_ImprNotaKORD", "TTela_ImprNotaBrisca", "TTela_ImprNotaLirna",
                              "TVenda_devolBrisca", "TVenda_devolLirna"})
            core::UnregisterForm(QLatin1String(c));
        core::NivelUsuario = m_nivel;
        KordFixture::TearDown();
    }
    int m_nivel = 0;
    void abreEdicao(int edicao) {
        tela = qobject_cast<notas::TVenda_devol*>(
            core::CreateRegisteredForm(QLatin1String(kEdicoes[edicao]), nullptr));
        ASSERT_TRUE(tela);
        tela->Show();
        ASSERT_TRUE(testsupport::showActive(tela));
    }
    // A new nota of series 1 for the customer 000001, "5102", typed down to the observation.
    void ateObservacao() { notaAteObservacao(); }
    void produtoNoMinimo(const QString& codigo, double saldo) {
        linha(f->wwtbl_produto, {{"CODIGO", codigo},
                                 {"NOME", QStringLiteral("ADUBO ") + codigo},
                                 {"PRECO_VEND", 90.0},
                                 {"PRECO_CUST", 60.0},
                                 {"SALDO_INI", saldo},
                                 {"SALDO_ATU", saldo},
                                 {"EST_MINIMO", 5.0}});
    }
    static QString doc(const char* onde, const QVariant& valor, const char* c) {
        return campo(QStringLiteral("VENDDEVO.DB"), QLatin1String(onde), valor, QLatin1String(c));
    }
};

} // namespace

// The main form opens the Brisca screen by its nota button and the Lirna one by the Lirna menu's command
// (never by the nota button); each opening checks its module, refused with the level's message.
TEST_F(VendaDevolBriscaLirnaTest, BotaoEMenuAbremAsEdicoes) {
    const struct {
        const char *versoes, *comando, *nome, *titulo;
    } casos[] = {
        {"Brisca", "BitBtn8Click", "Venda_devolBrisca", "Vendas e Devoluções"},
        {"Grupo Lirna", "VendasDevoluesLirna1Click", "Venda_devolLirna", "Vendas e Devoluções."},
        {"Grupo Lirna", "BitBtn8Click", nullptr, nullptr},
    };
    const auto abertas = [this] { return f->findChildren<notas::TVenda_devol*>().size(); };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.versoes) + " " + c.comando);
        ajuste("Versoes", QLatin1String(c.versoes));
        f->AtualizaComandos();
        const auto antes = abertas();
        f->Comando(QLatin1String(c.comando));
        if (!c.nome) {
            EXPECT_EQ(abertas(), antes);
            continue;
        }
        ASSERT_EQ(abertas(), antes + 1);
        notas::TVenda_devol* aberta = f->findChildren<notas::TVenda_devol*>().last();
        EXPECT_EQ(aberta->objectName(), c.nome);
        EXPECT_EQ(aberta->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(QString::fromUtf8(c.nome) == "Venda_devolBrisca" ? static_cast<QWidget*>(editions::Venda_devolBrisca)
                                                                : editions::Venda_devolLirna,
                  aberta);
        delete aberta;

        // A user below the module's level: the message, and no screen.
        altera("MODLSIST.DB", "PAS", "AUTO0021", {{"NIVEL", 3}});
        core::NivelUsuario = 1;
        dialogs.answer("Módulo Nível 3. Impossível Acesso com Nível 1", vcl::mrOk);
        f->Comando(QLatin1String(c.comando));
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(abertas(), antes);
        altera("MODLSIST.DB", "PAS", "AUTO0021", {{"NIVEL", 1}});
        core::NivelUsuario = 5;
    }
}

// What each edition shows: its caption, the second observation line (Kord only), the observation's width
// before it is entered, and the product lookup's first column.
TEST_F(VendaDevolBriscaLirnaTest, ControlesDasTresEdicoes) {
    const struct {
        const char* titulo;
        bool observacao3;
        int largura;
        const char* primeiraColuna;
    } casos[] = {
        {"Vendas e Devoluções", true, 120, "CODIGO"},
        {"Vendas e Devoluções", false, 160, "CODIGO"},
        {"Vendas e Devoluções.", false, 160, "NOME"},
    };
    for (int e : {Kord, Brisca, Lirna}) {
        SCOPED_TRACE(kEdicoes[e]);
        abreEdicao(e);
        EXPECT_EQ(tela->windowTitle(), QString::fromUtf8(casos[e].titulo));
        EXPECT_EQ(!tela->DBEdit16->isHidden(), casos[e].observacao3);
        EXPECT_EQ(tela->DBEdit_obser->maxLength(), casos[e].largura);
        ASSERT_FALSE(tela->Edit_Produto->Columns().empty());
        EXPECT_EQ(tela->Edit_Produto->Columns().front().FieldName, casos[e].primeiraColuna);
        fecha(tela);
    }
}

// A nota typed by keys on each screen: the observation of 80, 81 and 160 characters (Kord's is as wide as
// the layout prints it, 80 in a new shop); leaving it for the carrier; the plate leading to the product
// (not on Lirna); the minimum-stock cases (balance equal to the minimum, one below); an item with a
// discount; then "&Grava" and "&Imprime ": numbered, the discount line written on Kord only, each edition's
// print opened on the nota, the duplicata refreshed except on Lirna.
TEST_F(VendaDevolBriscaLirnaTest, NotaDigitadaNasTresEdicoes) {
    const QString letras80 = QString(80, QLatin1Char('A'));
    const struct {
        int observacao80, observacao81, observacao160; // the field's length after typing that many
        bool avisaNoIgual, precoNoIgual, avisaAbaixo, precoAbaixo;
        const char *observ3, *impressao;
        double desconto; // the header's: Lirna's totals sum the items' discounts
    } casos[] = {
        {80, 80, 80, true, true, true, true, "Desconto: 0,00", "TTela_ImprNotaKORD", 0},
        {80, 81, 160, true, false, true, false, "", "TTela_ImprNotaBrisca", 0},
        {80, 81, 160, false, true, true, false, "", "TTela_ImprNotaLirna", 2},
    };
    for (int e : {Kord, Brisca, Lirna}) {
        SCOPED_TRACE(kEdicoes[e]);
        const auto& c = casos[e];
        const QString igual = QStringLiteral("00055%1").arg(2 * e);
        const QString abaixo = QStringLiteral("00055%1").arg(2 * e + 1);
        produtoNoMinimo(igual, 5);
        produtoNoMinimo(abaixo, 4);
        abreEdicao(e);
        ateObservacao();
        // The observation: 80, one more, then up to 160 and one more.
        teclas(letras80);
        EXPECT_EQ(tela->DBEdit_obser->text().size(), c.observacao80);
        EXPECT_EQ(foco(), "DBEdit_obser");
        teclas("B");
        EXPECT_EQ(tela->DBEdit_obser->text().size(), c.observacao81);
        if (e == Kord) {
            EXPECT_EQ(foco(), "DBEdit_obser");
        } else {
            teclas(QString(79, QLatin1Char('C')) + QLatin1Char('D'));
            EXPECT_EQ(tela->DBEdit_obser->text().size(), c.observacao160);
            EXPECT_EQ(foco(), "DBEdit_obser");
        }
        const QString observacao = tela->DBEdit_obser->text();
        teclas("{Enter}");
        if (e == Kord) {
            ASSERT_EQ(foco(), "DBEdit16");
            teclas("{Enter}");
        }
        ASSERT_EQ(foco(), "wwDBLCD_transp");
        teclas("{Enter}{Enter}");
        // Lirna's plate sends the cursor nowhere, but the page it opens takes it to its first field.
        EXPECT_EQ(tela->Paginas->currentIndex(), 2);
        ASSERT_EQ(foco(), "Edit_Produto");

        // The minimum-stock cases: warned or not, the price proposed or not.
        for (const auto& [produto, avisa, preco] :
             {std::tuple{igual, c.avisaNoIgual, c.precoNoIgual}, std::tuple{abaixo, c.avisaAbaixo, c.precoAbaixo}}) {
            SCOPED_TRACE(produto.toStdString());
            if (avisa) dialogs.answer("Produto Atingiu Estoque Mínimo", vcl::mrOk);
            quantidade(produto.right(3), "1");
            ASSERT_EQ(foco(), "DBEdit_vlrunitario");
            EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
            EXPECT_DOUBLE_EQ(tela->wwTbl_venditem->FieldByName("VL_UNITARIO").AsFloat(), preco ? 90 : 0);
            if (!preco) {
                tela->DBEdit_vlrunitario->selectAll();
                teclas("80");
            }
            teclas("{Enter}{Enter}{Enter}");
            ASSERT_EQ(foco(), "Edit_Produto");
        }
        // 2 x 10,00 with 10 % off: 2,00.
        teclas("777{Enter}");
        tela->DBEdit_quantidade->selectAll();
        teclas("2{Enter}");
        tela->DBEdit_vlrunitario->selectAll();
        teclas("10{Enter}10{Enter}{Enter}");
        ASSERT_EQ(foco(), "Edit_Produto");
        clica(tela->bbtn_grava);
        EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
        const int controle = tela->wwtbl_venddevol->FieldByName("CONTROLE").AsInteger();
        EXPECT_EQ(tela->findChild<notas::TRelDuplicata*>() != nullptr, e != Lirna);
        EXPECT_EQ(doc("CONTROLE", controle, "OBSERV2"), observacao);

        ASSERT_TRUE(tela->wwtbl_venddevol->Locate("CONTROLE", {controle}));
        abreNaPagina(0);
        ImpressaoEdicao::vistas.clear();
        clica(tela->BBtn_ImpNF);
        const QString numero = QStringLiteral("%1").arg(120 + e, 6, 10, QLatin1Char('0'));
        EXPECT_EQ(ImpressaoEdicao::vistas,
                  QStringList{QLatin1String(c.impressao) + QLatin1Char(' ') + tela->objectName() +
                              QLatin1Char(' ') + numero});
        EXPECT_EQ(doc("CONTROLE", controle, "NRO_NOTA"), numero);
        EXPECT_EQ(doc("CONTROLE", controle, "OBSERV2"), observacao);
        EXPECT_EQ(doc("CONTROLE", controle, "OBSERV3"), c.observ3);
        EXPECT_DOUBLE_EQ(rtl::StrToFloat(doc("CONTROLE", controle, "VL_DESC")), c.desconto);
        fecha(tela);
    }
}

// An order of a customer of another state: Kord proposes its code by the state and copies the order's
// percentages, observation, volumes and descriptions; Lirna proposes "5.12.0", stops at the state's
// refusal until a code of the 6 group is typed and the series left again, and leaves those fields empty.
TEST_F(VendaDevolBriscaLirnaTest, PedidoDeOutroEstadoNoKordENoLirna) {
    dadosDePedidos();
    for (const char* c : {"5.12.0", "5.12.1", "6.12.0", "6.12.1"})
        cfop(QLatin1String(c), QStringLiteral("VENDA ") + QLatin1String(c));
    for (const char* codigo : {"000061", "000062"}) {
        pedido(QLatin1String(codigo), "000002", "",
               {{"PER_DESC", 5.0}, {"PER_ACRE", 1.0}, {"VL_DESC", 1.0}, {"VLR_TOTAL", 24.0}});
        itemPedido(QLatin1String(codigo), 1, "000123", 2.0, 12.5, "ARROZ TIPO 1");
    }
    const struct {
        int edicao;
        const char *pedido, *proposto;
        const char* campos; // PERC_DESC|PERC_ACRE|NTQUANTID|OBSERV2|the item's DESPROD
    } casos[] = {
        {Kord, "61", "6.12.0", "5|1|2|Nº:000061 Vend:000001 Carga:12    Desconto Promocional: R$1,00|ARROZ TIPO 1"},
        {Lirna, "62", "5.12.0", "0|0|0||"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(kEdicoes[c.edicao]);
        const auto documentos = linhas("VENDDEVO.DB", {"CONTROLE"}).size();
        abreEdicao(c.edicao);
        if (c.edicao == Lirna) dialogs.answer("Código Fiscal Inválido para este Cliente", vcl::mrOk);
        importa(QLatin1String(c.pedido));
        EXPECT_EQ(tela->Edit_cfop->text(), c.proposto);
        if (c.edicao == Lirna) {
            ASSERT_EQ(foco(), "Edit_cfop");
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_EQ(linhas("VENDDEVO.DB", {"CONTROLE"}).size(), documentos);
            tela->Edit_cfop->setFocus();
            tela->Edit_cfop->selectAll();
            teclas("6.12.0");
            tela->MEdit_serie->setFocus();
            tela->MEdit_serie->selectAll();
            teclas("M10{Enter}");
        }
        EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
        ASSERT_EQ(foco(), "wwDBLCD_cliente");
        clica(tela->bbtn_grava);
        const QString pedido = QStringLiteral("0000") + QLatin1String(c.pedido);
        EXPECT_EQ(doc("PEDD_IMP", pedido, "CFOP"), "6.12.0");
        const int controle = doc("PEDD_IMP", pedido, "CONTROLE").toInt();
        QStringList campos;
        for (const char* n : {"PERC_DESC", "PERC_ACRE", "NTQUANTID", "OBSERV2"})
            campos << doc("CONTROLE", controle, n);
        campos << campo("VENDITEM.DB", "CONTROLE", controle, "DESPROD");
        EXPECT_EQ(campos.join('|'), c.campos);
        EXPECT_EQ(campo("ACADPEDD.DB", "CODIGO", pedido, "GERADO"), "Sim");
        fecha(tela);
    }
}

// Browsing from a contra nota to a customer's nota: Kord hides the customer's concept on the contra nota,
// Lirna shows it throughout.
TEST_F(VendaDevolBriscaLirnaTest, ConceitoAtravesDeContraNota) {
    linha(f->Vendas, {{"CONTROLE", 80}, {"SER_NOTA", "1"}, {"NRO_NOTA", "000010"}, {"TIPO_NOTA", "Contra Nota"},
                      {"CLI_FORN", "Fornec"}, {"COD_CLIENTE", "000001"}});
    linha(f->Vendas, {{"CONTROLE", 81}, {"SER_NOTA", "1"}, {"NRO_NOTA", "000011"}, {"TIPO_NOTA", "Nota Fiscal"},
                      {"CLI_FORN", "Cliente"}, {"COD_CLIENTE", "000001"}});
    for (const auto& [e, naContraNota] : {std::pair{Kord, false}, std::pair{Lirna, true}}) {
        SCOPED_TRACE(kEdicoes[e]);
        abreEdicao(e);
        ASSERT_TRUE(tela->wwtbl_venddevol->Locate("CONTROLE", {81}));
        abreNaPagina(0);
        EXPECT_TRUE(tela->PanelConceito->isVisible());
        QTest::mouseClick(tela->navegador->Buttons(vcl::nbPrior), Qt::LeftButton);
        ASSERT_EQ(tela->wwtbl_venddevol->FieldByName("CONTROLE").AsInteger(), 80);
        EXPECT_EQ(tela->PanelConceito->isVisible(), naContraNota);
        QTest::mouseClick(tela->navegador->Buttons(vcl::nbNext), Qt::LeftButton);
        EXPECT_TRUE(tela->PanelConceito->isVisible());
        fecha(tela);
    }
}

// Issuing on Lirna checks its own module: a user below its level gets the message and the nota stays
// unnumbered.
TEST_F(VendaDevolBriscaLirnaTest, EmissaoLirnaRecusadaPeloModulo) {
    abreEdicao(Lirna);
    ateObservacao();
    teclas("{Enter}{Enter}{Enter}");
    QTest::mouseClick(tela->Edit_Produto, Qt::LeftButton);
    item("123", "1");
    clica(tela->bbtn_grava);
    const int controle = tela->wwtbl_venddevol->FieldByName("CONTROLE").AsInteger();
    ASSERT_TRUE(tela->wwtbl_venddevol->Locate("CONTROLE", {controle}));
    abreNaPagina(0);
    altera("MODLSIST.DB", "PAS", "AUTO0121", {{"NIVEL", 4}});
    core::NivelUsuario = 2;
    dialogs.answer("Módulo Nível 4. Impossível Acesso com Nível 2", vcl::mrOk);
    clica(tela->BBtn_ImpNF);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(ImpressaoEdicao::vistas.isEmpty());
    EXPECT_EQ(doc("CONTROLE", controle, "NRO_NOTA"), "");
    core::NivelUsuario = 5;
}

// A coupon turned into a nota on each edition: closing the nota brings back its counter screen (Kord's,
// Brisca's, the standard one for Lirna), the others left minimised.
TEST_F(VendaDevolBriscaLirnaTest, BalcaoDeVoltaDepoisDoCupom) {
    const char* balcoes[] = {"TVenda_balcaoKORD", "TVenda_balcaoBrisca", "TVenda_balcao"};
    std::vector<std::unique_ptr<vcl::TForm>> telas;
    for (const char* b : balcoes) {
        telas.push_back(std::make_unique<vcl::TForm>(nullptr));
        telas.back()->setObjectName(QLatin1String(b));
    }
    for (int e : {Kord, Brisca, Lirna}) {
        SCOPED_TRACE(kEdicoes[e]);
        const int controle = 90 + e;
        const QString numero = QStringLiteral("00030%1").arg(e);
        linha(f->Vendas, {{"CONTROLE", controle}, {"NRO_NOTA", numero}, {"SER_NOTA", "CF"}});
        for (auto& t : telas) {
            t->show();
            t->SetWindowState(vcl::wsMinimized);
        }
        f->CupomParaNota = true;
        f->CupomEscolhido = numero;
        f->CupomControle = controle;
        abreEdicao(e);
        EXPECT_EQ(doc("CONTROLE", controle, "SER_NOTA"), "M10");
        EXPECT_EQ(doc("CONTROLE", controle, "PEDD_IMP"), numero);
        tela->close();
        EXPECT_FALSE(f->CupomParaNota);
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(telas[b]->WindowState(), b == e ? vcl::wsMaximized : vcl::wsMinimized) << balcoes[b];
        fecha(tela);
    }
}

} // namespace kordtest
