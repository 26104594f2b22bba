// Approvals on the order screen, typed as a clerk does on a new shop's data: a discount above the product
// group's limit, the customer check (overdue titles, inactive, credit bureau, returned cheque) with its
// notes and log rows, the price column's unlock, and "Liberar" seen by a prompt waiting on another
// workstation.
#include "PedidoFixture.h"

#include "printers/PFPrev.h"

#include "core/TelaVerificaSenha.h"
#include "core/VerSenha.h"
#include "orders/AutorizaPreco.h"
#include "orders/TelaSenha.h"
#include "platform/bde/Query.h"
#include "platform/vcl/DBControls.h"
#include "support/Child.h"
#include "support/Modal.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QTimer>

namespace pedidostest {

namespace {

class PedidoLiberacaoTest : public PedidoFixture {
protected:
    void SetUp() override {
        PedidoFixture::SetUp();
        vendedor("000001", "JOAO VENDEDOR");
        tipoPagamento("DINHEIRO");
        linha(f->wwTbl_grpprods, {{"CODIGO", "000001"}, {"DESCRICAO", "CIMENTOS"}, {"DESCONTO", 5}});
        produto("000010", "CIMENTO 50KG", 10, {{"PRECO_VEND2", 12}, {"GRUPO", "000001"}});
        cliente("000015", "JOSE DA SILVA", {{"CPF", "123.456.789-09"}});
        administrador("BIA", "S1");
    }
    QString codigoAtual() const { return f->wwtbl_pedidos->FieldByName("CODIGO").AsString(); }
    QString campo(const char* nome) const { return f->wwtbl_pedidos->FieldByName(nome).AsString(); }
    QStringList logs() const {
        bde::Query q;
        q.SetSQL("SELECT USUARIO, DESCRICAO FROM Log ORDER BY CODIGO");
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName("USUARIO").AsString() + ": " + q.FieldByName("DESCRICAO").AsString();
        return out;
    }
    void titulo(const QString& cliente, int diasVencido, double valor, double saldo) {
        linha(f->tbl_ctareceb, {{"CONTROLE", ++m_titulos},
                                {"COD_CLIENTE", cliente},
                                {"VENCTO", win::Clock::today().addDays(-diasVencido)},
                                {"VALOR", valor},
                                {"VL_SALDO", saldo}});
    }
    // The supervisor confirmations to come, answered in turn: "BIA/S1" confirms, an empty text cancels.
    QStringList* supervisor(QStringList respostas) {
        auto* restantes = new QStringList(std::move(respostas));
        auto* relogio = new QTimer(f.get());
        relogio->setInterval(10);
        QObject::connect(relogio, &QTimer::timeout, relogio, [restantes, relogio] {
            auto* d = qobject_cast<core::TFVerificaSenha*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || !d->isActiveWindow() || restantes->isEmpty()) return;
            EXPECT_EQ(d->GroupBox1->title(), "Senha de Liberação:");
            const QString r = restantes->takeFirst();
            if (r.isEmpty())
                QTest::mouseClick(d->BtnCancelar, Qt::LeftButton);
            else
                typeKeys(d->Responsavel,
                         r.section('/', 0, 0) + "{Enter}" + r.section('/', 1) + "{Enter}{Enter}");
            if (restantes->isEmpty()) relogio->stop();
        });
        relogio->start();
        m_respostas.reset(restantes);
        return restantes;
    }
    std::unique_ptr<QStringList> m_respostas;
    int m_titulos = 0;
};

// The discount approval, one order per case: within the group's limit nobody is asked; above it the
// approver's password up to 6%, the senior approver's above 6% after the question; without the approver (or
// the senior one) registered, a supervisor's confirmation. A wrong, empty or missing password keeps the line
// pending in "Desconto".
TEST_F(PedidoLiberacaoTest, AprovacaoDoDescontoAcimaDoLimiteDoGrupo) {
    usuario("BETO", 1, "B1");
    usuario("CARLA", 1, "C1");
    enum Prompt { Nenhum, Senha, Fecha, Supervisor };
    struct Caso {
        const char* nome;
        const char* desconto;
        const char* aprovador;
        const char* alto;
        int pergunta; // 0 none, else the answer to "Continuar ?"
        Prompt prompt;
        const char* digitado;
        bool gravada;
    };
    const Caso casos[] = {
        {"no limite do grupo", "5", "BETO", "CARLA", 0, Nenhum, "", true},
        {"acima do grupo: senha do aprovador", "5,5", "BETO", "CARLA", 0, Senha, "b1", true},
        {"6%: a senha do aprovador alto não serve", "6", "BETO", "CARLA", 0, Senha, "C1", false},
        {"senha vazia nunca confere", "6", "BETO", "CARLA", 0, Senha, "", false},
        {"prompt fechado pela caixa", "6", "BETO", "CARLA", 0, Fecha, "", false},
        {"7%: senha do aprovador alto", "7", "BETO", "CARLA", vcl::mrYes, Senha, "C1", true},
        {"7%: a senha do aprovador não serve", "7", "BETO", "CARLA", vcl::mrYes, Senha, "B1", false},
        {"7%: não continua", "7", "BETO", "CARLA", vcl::mrNo, Nenhum, "", false},
        {"7% sem aprovador alto cadastrado: supervisor", "7", "BETO", "ZECA", vcl::mrYes, Supervisor,
         "BIA/S1", true},
        {"sem aprovador cadastrado: supervisor confirma", "30", "ZECA", "", 0, Supervisor, "BIA/S1", true},
        {"sem aprovador: supervisor cancela", "30", "", "", 0, Supervisor, "", false},
    };
    abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ajuste("UsuarioAprovaDesconto", c.aprovador);
        ajuste("UsuarioAprovaDescontoAlto", c.alto);
        novoPedido("15");
        const QString codigo = codigoAtual();
        digita(tela->Edit_Produto, "10{Enter}");
        typeKeys(tela, QString("{Enter}1{Enter}{Enter}") + c.desconto);
        if (c.pergunta) dialogs.answer("Desconto Máximo Permitido: 6%!\rContinuar ?", c.pergunta);
        if (c.prompt == Senha || c.prompt == Fecha) {
            const QString digitado = c.digitado;
            const bool fecha = c.prompt == Fecha;
            testsupport::quandoAbrirModal<orders::TFAutoriza>([digitado, fecha](orders::TFAutoriza& p) {
                EXPECT_EQ(p.Caption(), "Senha");
                EXPECT_EQ(p.Label1->text(), "Entre com a senha de liberação");
                if (fecha) {
                    p.close();
                    return;
                }
                typeKeys(p.Edit1, digitado + "{Enter}");
            });
        }
        QStringList* restantes = c.prompt == Supervisor ? supervisor({c.digitado}) : nullptr;
        if (!c.gravada && c.pergunta != vcl::mrNo) dialogs.answer("Senha Inválida !!!", vcl::mrOk);
        typeKeys(tela, "{Enter}");
        EXPECT_EQ(dialogs.pending(), 0);
        if (restantes) {
            EXPECT_TRUE(restantes->isEmpty());
        }
        if (c.gravada) {
            EXPECT_EQ(focusName(), "Edit_Produto");
            EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", codigo, {"PERC_DESC"}), QStringList{c.desconto});
        } else {
            EXPECT_EQ(focusName(), "Edit_Desconto");
            EXPECT_EQ(tela->tbl_item->State(), bde::DataSetState::Insert);
            EXPECT_TRUE(linhas("PEDDITEM", "PEDIDO", codigo, {"PERC_DESC"}).isEmpty());
            // The clerk gives up the discount: the line goes in without one.
            typeKeys(tela, "0{Enter}");
            EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", codigo, {"PERC_DESC"}), QStringList{"0"});
        }
        EXPECT_TRUE(f->SenhaAutoriza.isEmpty()) << "the typed text does not stay on the main form";
    }
}

// A new installation: no administrator, no approver, the payment types the counter left ("TEF" only). The
// order without a type is refused saying where the types are registered; a name that is no responsible
// person is refused saying where they are registered; the shop's first user (of the top level) confirms the
// discount while no administrator exists.
TEST_F(PedidoLiberacaoTest, LojaNovaPrimeiroUsuarioAprovaERecusasDizemOndeCadastrar) {
    {
        std::unique_ptr<bde::Table> admin = aberta("Admin");
        while (!admin->IsEmpty()) {
            admin->First();
            admin->Delete();
        }
    }
    usuario("CAIXA", 5, "1234");
    usuario("BETO", 1, "B1");
    abre();
    novoPedido("15", "000001", {}, {});
    // A clerk's name first, refused; the name typed again as the first user's.
    testsupport::quandoAbrirModal<core::TFVerificaSenha>([](core::TFVerificaSenha& d) {
        typeKeys(d.Responsavel, "BETO{Enter}B1{Enter}{Enter}");
        EXPECT_EQ(focusName(), "Responsavel");
        d.Responsavel->clear();
        typeKeys(d.Responsavel, "CAIXA{Enter}1234{Enter}{Enter}");
    });
    dialogs.answer("Responsável Não Cadastrado!\rOs responsáveis são cadastrados em Utilitários, Parâmetros, "
                   "Senhas (Cadastro de Administradores).",
                   vcl::mrOk);
    item("10", "1", "", "30");
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(focusName(), "Edit_Produto");
    EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", codigoAtual(), {"PERC_DESC"}), QStringList{"30"});

    dialogs.answer("Informe o Tipo de Pagamento!\rOs tipos são cadastrados em Cadastros, Referenciais, Tipos "
                   "de Pagamento.",
                   vcl::mrOk);
    clica(tela->Bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(focusName(), "wwDBLCD_tipopagto");
}

// A supervisor, and the discount approver himself, give any discount without being asked.
TEST_F(PedidoLiberacaoTest, SupervisorEAprovadorNaoSaoPerguntados) {
    usuario("BETO", 1, "B1");
    abre();
    for (const char* ajusteDoUsuario : {"UsuariosSupervisores", "UsuarioAprovaDesconto"}) {
        SCOPED_TRACE(ajusteDoUsuario);
        ajuste("UsuariosSupervisores", "");
        ajuste("UsuarioAprovaDesconto", "BETO");
        ajuste(ajusteDoUsuario, "ANA");
        novoPedido("15");
        item("10", "1", "", "25");
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", codigoAtual(), {"PERC_DESC", "VL_UNITARIO"}),
                  QStringList{"25 7,5"});
    }
}

// The customer check on leaving "Cliente", one order per case: overdue titles past the grace days need a
// supervisor (refused: the customer is blocked); the customer "000238" is never tested; an inactive
// register, the credit bureau and a returned cheque each need a confirmation. Notes, marks and log rows as
// each case leaves them.
TEST_F(PedidoLiberacaoTest, VerificacaoDoClienteAoSairDoCampo) {
    ajuste("DebitoCli", true);
    struct Caso {
        const char* nome;
        QVariantMap cadastro;
        int diasVencido; // 0: no title
        double saldo;
        QStringList mensagens;
        QStringList confirmacoes;
        QString notas, endereco, nroNota;
        bool bloqueado;
        QString foco;
        QStringList log;
    };
    const QString debito = "O Cliente está com o Débito Negativo de R$ 100,00";
    const Caso casos[] = {
        {"título dentro da carência",
         {{"CARENCIA", 15}},
         10,
         100,
         {},
         {},
         "",
         "",
         "",
         false,
         "wwDBLCD_vendedor",
         {}},
        {"título pago não conta",
         {{"CARENCIA", 5}},
         10,
         0,
         {},
         {},
         "",
         "",
         "",
         false,
         "wwDBLCD_vendedor",
         {}},
        {"débito liberado",
         {{"CARENCIA", 5}},
         10,
         100,
         {debito},
         {"BIA/S1"},
         "- Cliente com Débitos R$ 100,00",
         "S",
         "S",
         false,
         "wwDBLCD_vendedor",
         {"BIA: Liberação Débitos Cliente - CLIENTE TESTE"}},
        {"débito recusado",
         {{"CARENCIA", 5}},
         10,
         100,
         {debito},
         {""},
         "- Cliente com Débitos R$ 100,00",
         "S",
         "",
         true,
         "cliente",
         {}},
        {"débito com SPC e cheque devolvido",
         {{"CONS_SPC", "Sim"}, {"ADMISSAO", "Sim"}},
         1,
         100,
         {debito, "Cliente Registrado no SPC!", "Cliente Com Cheque Devolvido!"},
         {"BIA/S1"},
         "- Cliente com Débitos R$ 100,00\r- Cliente Registrado no SPC\r- Cliente Com Cheque Devolvido",
         "S",
         "S",
         false,
         "wwDBLCD_vendedor",
         {"BIA: Liberação Débitos Cliente - CLIENTE TESTE"}},
        {"inativo liberado",
         {{"TIT_ELEITOR", "I"}},
         0,
         0,
         {"Cliente Inativo!"},
         {"BIA/S1"},
         "- Cliente Inativo",
         "S",
         "",
         false,
         "wwDBLCD_vendedor",
         {"BIA: Liberação Cliente Inativo - CLIENTE TESTE"}},
        {"inativo recusado",
         {{"TIT_ELEITOR", "I"}},
         0,
         0,
         {"Cliente Inativo!"},
         {""},
         "",
         "",
         "",
         false,
         "cliente",
         {}},
        {"SPC liberado",
         {{"CONS_SPC", "Sim"}},
         0,
         0,
         {"Cliente Registrado no SPC!"},
         {"BIA/S1"},
         "- Cliente Registrado no SPC",
         "S",
         "",
         false,
         "wwDBLCD_vendedor",
         {"BIA: Liberação SPC Cliente - CLIENTE TESTE"}},
        {"cheque devolvido liberado",
         {{"ADMISSAO", "Sim"}},
         0,
         0,
         {"- Cliente com Cheque Devolvido!"},
         {"BIA/S1"},
         "- Cliente Com Cheque Devolvido",
         "",
         "S",
         false,
         "wwDBLCD_vendedor",
         {"BIA: Liberação Cheque Devolvido - CLIENTE TESTE"}},
        {"inativo, SPC e cheque, um a um",
         {{"TIT_ELEITOR", "I"}, {"CONS_SPC", "Sim"}, {"ADMISSAO", "Sim"}},
         0,
         0,
         {"Cliente Inativo!", "Cliente Registrado no SPC!", "- Cliente com Cheque Devolvido!"},
         {"BIA/S1", "BIA/S1", "BIA/S1"},
         "- Cliente Inativo\r- Cliente Registrado no SPC\r- Cliente Com Cheque Devolvido",
         "S",
         "S",
         false,
         "wwDBLCD_vendedor",
         {"BIA: Liberação Cliente Inativo - CLIENTE TESTE", "BIA: Liberação SPC Cliente - CLIENTE TESTE",
          "BIA: Liberação Cheque Devolvido - CLIENTE TESTE"}},
    };
    abre();
    int n = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString codigo = QString::number(++n).rightJustified(6, '0');
        QVariantMap cadastro = c.cadastro;
        cadastro["CPF"] = "123.456.789-09";
        cliente(codigo, "CLIENTE TESTE", cadastro);
        if (c.diasVencido) titulo(codigo, c.diasVencido, 100, c.saldo);
        const QStringList antes = logs();
        if (tela->PageControl1->ActivePageIndex() != 0) aba(0);
        clica(tela->Bbtn_incluir);
        for (const QString& m : c.mensagens)
            dialogs.answer(m, vcl::mrOk);
        QStringList* restantes = c.confirmacoes.isEmpty() ? nullptr : supervisor(c.confirmacoes);
        digita(tela->cliente, codigo + "{Tab}");
        EXPECT_EQ(dialogs.pending(), 0);
        if (restantes) {
            EXPECT_TRUE(restantes->isEmpty());
        }
        EXPECT_EQ(focusName(), c.foco);
        EXPECT_EQ(campo("SERV_SOL"), c.notas);
        EXPECT_EQ(campo("ENDERECO"), c.endereco);
        EXPECT_EQ(campo("NRO_NOTA"), c.nroNota);
        EXPECT_EQ(tela->ClienteBloqueado, c.bloqueado);
        EXPECT_EQ(logs().mid(antes.size()), c.log);
        // Out of the customer field for the next case.
        if (c.foco == "cliente") {
            tela->cliente->clear();
            f->wwtbl_pedidos->FieldByName("CLIENTE").Clear();
        }
    }
}

// Before each printout the customer is checked whatever the switch: a refusal blocks the printout, a release
// marks the order, which is never checked again (on leaving "Cliente" either). Customer "000238" is never
// tested for debts.
TEST_F(PedidoLiberacaoTest, VerificacaoAntesDaImpressaoEClienteNaoTestado) {
    cliente("000238", "CLIENTE DA CASA", {{"CPF", "123.456.789-09"}});
    titulo("000238", 30, 100, 100);
    titulo("000015", 30, 100, 100);
    const QString debito = "O Cliente está com o Débito Negativo de R$ 100,00";
    // The printout's preview, once it is up (after the supervisor's prompt), is closed without printing.
    auto fechaPrevia = [] {
        auto* espera = new QTimer;
        espera->setInterval(5);
        QObject::connect(espera, &QTimer::timeout, [espera] {
            auto* p = qobject_cast<printers::TPFPreview*>(QApplication::activeModalWidget());
            if (!p) return;
            espera->stop();
            espera->deleteLater();
            QTest::mouseClick(p->SpeedButton8, Qt::LeftButton);
        });
        espera->start();
    };
    abre();
    novoPedido("15"); // the switch is off: leaving "Cliente" checks nothing
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(campo("ENDERECO"), "");

    dialogs.answer(debito, vcl::mrOk);
    supervisor({""});
    clica(tela->BtnPedido);
    EXPECT_EQ(dialogs.pending(), 0) << "nothing printed for a blocked customer";
    EXPECT_TRUE(m_respostas->isEmpty());
    EXPECT_TRUE(tela->ClienteBloqueado);
    EXPECT_EQ(focusName(), "cliente");

    dialogs.answer(debito, vcl::mrOk);
    supervisor({"BIA/S1"});
    fechaPrevia();
    clica(tela->BtnOrcamento);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(m_respostas->isEmpty());
    EXPECT_FALSE(tela->ClienteBloqueado);
    EXPECT_EQ(campo("NRO_NOTA"), "S");

    ajuste("DebitoCli", true);
    fechaPrevia();
    clica(tela->BtnPedido);
    digita(tela->cliente, "{Tab}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(campo("SERV_SOL"), "- Cliente com Débitos R$ 100,00");

    novoPedido("238");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(campo("ENDERECO"), "");
    EXPECT_EQ(campo("SERV_SOL"), "");
}

// The price column unlocks with the password of the user the settings name; a wrong one does not; without
// that user registered the label does nothing.
TEST_F(PedidoLiberacaoTest, DesbloqueioDaColunaDePreco) {
    abre();
    novoPedido("15");
    clica(tela->lbl_preco); // nobody named: nothing happens
    EXPECT_FALSE(tela->DBRadio_preco->isEnabled());

    ajuste("UsuarioLiberaPreco", "DORA");
    usuario("DORA", 1, "D1");
    dialogs.answer("Senha Inválida!", vcl::mrOk);
    testsupport::quandoAbrirModal<orders::TFSenha>([](orders::TFSenha& p) {
        EXPECT_EQ(p.Caption(), "Senha de Liberação");
        EXPECT_EQ(p.Label1->text(), "Informe a Senha");
        typeKeys(p.Edit1, "B1{Enter}");
    });
    clica(tela->lbl_preco);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(tela->DBRadio_preco->isEnabled());

    testsupport::quandoAbrirModal<orders::TFSenha>(
        [](orders::TFSenha& p) { typeKeys(p.Edit1, "d1{Enter}"); });
    clica(tela->lbl_preco);
    EXPECT_TRUE(tela->DBRadio_preco->isEnabled());
    EXPECT_TRUE(tela->DBRadio_preco->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == tela->DBRadio_preco);
    clica(tela->DBRadio_preco->Buttons(1));
    typeKeys(tela, "{Enter}");
    EXPECT_EQ(focusName(), "Edit_Produto");
    item("10", "1");
    EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", codigoAtual(), {"VL_UNITARIO", "PRECO"}), QStringList{"12 2"});
}

// "Liberar" marks the order released for a waiting nota screen; the next "&Grava" withdraws it.
TEST_F(PedidoLiberacaoTest, LiberarAteAProximaGravacao) {
    ajuste("UsuariosSupervisores", "ANA");
    abre();
    novoPedido("15");
    item("10", "1");
    clica(tela->Bbtn_grava);
    EXPECT_TRUE(tela->BtnLiberar->isVisible());
    dialogs.answer("Pedido P00001 Liberado!", vcl::mrOk);
    clica(tela->BtnLiberar);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", "P00001", "TPAGTO").toString(), "Sim");
    aba(1);
    clica(tela->Bbtn_grava);
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", "P00001", "TPAGTO").toString(), "");
}

} // namespace

// The supervisor's workstation: the order screen from the menu, the awaited order opened from the list,
// "Liberar" pressed. Prints when the release was posted (milliseconds since the epoch).
VALDORA_CHILD(libera_pedido) {
    int mensagens = 0;
    vcl::DialogScript caixas([&mensagens](const QString& m) {
        ++mensagens;
        fprintf(stderr, "%s\n", qPrintable(m));
    });
    caixas.answer("Pedido " + args.value(0) + " Liberado!", vcl::mrOk);
    entraNoFilho(QStringLiteral("ANA"));
    core::TT_Inicial f;
    auto* tela = abreNoFilho<orders::TPedd_OS>(f, QStringLiteral("Item_PeddOSClick"));
    if (!tela || !f.wwtbl_pedidos->Locate("CODIGO", {args.value(0)})) return 2;
    QTabBar* barra = tela->PageControl1->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
    QTest::mouseClick(tela->BtnLiberar, Qt::LeftButton);
    printf("%lld\n", QDateTime::currentMSecsSinceEpoch());
    fflush(stdout);
    tela->Close();
    return mensagens + int(caixas.pending());
}

namespace {

// Two workstations: a nota screen's release prompt waits on an order while this workstation's order screen
// holds an unsaved edit of another order; "Liberar" on the other workstation ends the wait within a second,
// and the order screen here keeps its edit and its position.
TEST_F(PedidoLiberacaoTest, LiberarNaOutraEstacaoEncerraAEspera) {
    ajuste("UsuariosSupervisores", "ANA");
    usuario("PEDIDO", 1, "P1");
    abre();
    novoPedido("15");
    clica(tela->Bbtn_grava);
    novoPedido("15");
    clica(tela->Bbtn_grava);
    ASSERT_TRUE(f->wwtbl_pedidos->Locate("CODIGO", {"P00001"}));
    aba(1);
    digita(tela->DBEdit_fatura, "01/02/2030");
    ASSERT_EQ(f->wwtbl_pedidos->State(), bde::DataSetState::Edit);

    std::unique_ptr<QProcess> outra(testsupport::startChild("libera_pedido", {"P00002"}));
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [] {
        ADD_FAILURE() << "the release never came";
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    limite.start(120000);
    QWidget* dono = tela;
    const bool liberado = core::LiberaPedidoRestrito(dono, "P00002");
    const qint64 fim = QDateTime::currentMSecsSinceEpoch();
    limite.stop();
    if (outra->state() != QProcess::NotRunning) {
        ASSERT_TRUE(outra->waitForFinished(60000));
    }
    EXPECT_EQ(outra->exitCode(), 0) << outra->readAllStandardError().toStdString();
    const qint64 liberadoEm = QString::fromLatin1(outra->readAllStandardOutput()).trimmed().toLongLong();
    EXPECT_TRUE(liberado);
    EXPECT_TRUE(f->AutorizacaoRecebida);
    EXPECT_GT(liberadoEm, 0);
    // The prompt reads the order every second; the bound is loose so a loaded machine cannot fail it.
    EXPECT_LE(fim - liberadoEm, 10000);

    EXPECT_EQ(f->wwtbl_pedidos->State(), bde::DataSetState::Edit);
    EXPECT_EQ(codigoAtual(), "P00001");
    EXPECT_EQ(f->wwtbl_pedidos->FieldByName("DATA_FATURA").AsDate(), QDate(2030, 2, 1));
    EXPECT_NE(valor("ACADPEDD", "CODIGO", "P00001", "DATA_FATURA").toDate(), QDate(2030, 2, 1));

    // Without a release, the password of the user "PEDIDO" releases the order; another does not.
    for (const char* senha : {"P1", "B1", ""}) {
        SCOPED_TRACE(senha);
        const QString digitado = senha;
        testsupport::quandoAbrirModal<orders::TFAutoriza>(
            [digitado](orders::TFAutoriza& p) { typeKeys(p.Edit1, digitado + "{Enter}"); });
        EXPECT_EQ(core::LiberaPedidoRestrito(dono, "P00001"), digitado == "P1");
        EXPECT_FALSE(f->AutorizacaoRecebida);
    }
}

} // namespace

} // namespace pedidostest
