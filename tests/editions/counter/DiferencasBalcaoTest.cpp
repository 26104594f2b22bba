// The family-A and Pelt editions against the standard counter screen: each difference, as the cashier meets
// it, run on the three screens from one table of cases; the standard screen must keep its own behaviour.
#include "BalcaoEdicaoFixture.h"

#include "core/Registry.h"
#include "counter/BuscarClientes.h"
#include "counter/DialogosVenda.h"
#include "support/CaseName.h"

#include <QFileInfo>
#include <QStatusBar>

#include <QTimer>

#include <memory>
#include <tuple>

namespace balcaoedicaotest {

namespace {

class DiferencasBalcaoTest : public BalcaoEdicaoFixture,
                             public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // 0 the standard screen, 1 the family A's, 2 the Pelt's.
    int qual() const { return std::get<1>(GetParam()); }

    QString doisPreco() {
        f->T_AjusteSist->Refresh();
        return f->T_AjusteSist->FieldByName(QStringLiteral("DoisPreco")).AsString();
    }
    // The boxes a step showed, each answered as Esc would.
    template <class F> QStringList caixas(F passo) {
        vcl::DialogScript livre([](const QString&) {});
        passo();
        return livre.texts();
    }
    QString titulo() { return tela->Caption(); }
    QString teclasDePreco() {
        abreCupom();
        QStringList r;
        for (const char* k : {"{F9}", "{F12}", "{F11}"}) {
            teclas(tela->Edit_Produto, QLatin1String(k));
            r << doisPreco();
        }
        QTest::keyClick(tela->Edit_Produto, Qt::Key_F2, Qt::ControlModifier);
        r << doisPreco();
        return r.join(' ');
    }
    QString consultaF6() {
        testsupport::registraTela(QStringLiteral("TConsProduto"));
        abreCupom();
        teclas(tela->Edit_Produto, "{F6}");
        core::UnregisterForm(QStringLiteral("TConsProduto"));
        return testsupport::logDeTelas().criadas.join(' ');
    }
    QString produtoDescrito() {
        produto("099999", "DIVERSOS", 5.0, "UN");
        tributo("099999", "Tributado", 7);
        abreCupom();
        return caixas([this] { teclas(tela->Edit_Produto, "099999{Enter}"); }).join('|');
    }
    QString totalNoPreco() {
        abreCupom();
        teclas(tela->Edit_Produto, "123{Enter}");
        return caixas([this] { teclas(tela->EditVlr, "{F1}"); }).join('|');
    }
    QString precoAlto() {
        abreCupom();
        teclas(tela->Edit_Produto, "123{Enter}");
        tela->EditVlr->selectAll();
        bool confirmou = false;
        QTimer::singleShot(0, [&confirmou] {
            if (auto* d = qobject_cast<counter::TFConfirma*>(QApplication::activeModalWidget())) {
                confirmou = true;
                QTest::mouseClick(d->BtnContinuar, Qt::LeftButton);
            }
        });
        teclas(tela->EditVlr, "100000{Enter}");
        return confirmou ? QStringLiteral("confirmação") : QString();
    }
    QString quantidadeZero() {
        abreCupom();
        teclas(tela->Edit_Produto, "123{Enter}");
        teclas(tela->EditVlr, "{Enter}");
        tela->Edit1->selectAll();
        return caixas([this] { teclas(tela->Edit1, "0{Enter}"); }).join('|') + ' ' +
               QString::number(itensGravados().size());
    }
    QString estoqueDoItem() {
        abreCupom();
        item("123", "2");
        return estoque("000123").join('|');
    }
    QString cancelaDuranteCupom() {
        abreCupom();
        return tela->Bbtn_cancelacupom->text() +
               (tela->Bbtn_cancelacupom->isEnabled() ? " ligado" : " desligado");
    }
    QString perguntaDoCancelamento() {
        abreCupom();
        item("123", "1");
        fechaAVista();
        return caixas([this] { QTest::mouseClick(tela->Bbtn_cancelacupom, Qt::LeftButton); }).join('|');
    }
    QString clienteNaAbertura() {
        root.touch("c/Sistema/CupomCliente.qv");
        bool escolha = false;
        QTimer::singleShot(0, [&escolha] {
            if (auto* d = qobject_cast<counter::TFBuscaCliente*>(QApplication::activeModalWidget())) {
                escolha = true;
                QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
            }
        });
        abreCupom();
        return (escolha ? QStringLiteral("escolha ") : QString()) + tela->lbl_cupom->text();
    }
    QString dicaDoProduto() {
        abreCupom();
        return tela->Bar->currentMessage();
    }
    // The customer typed on the closing page, whose own seller is 000012.
    QString vendedorDoCliente() {
        bde::Table* c = f->wwtbl_clientes;
        c->Locate(QStringLiteral("CODIGO"), {QStringLiteral("000015")});
        c->Edit();
        c->FieldByName(QStringLiteral("VENDEDOR")).SetAsString(QStringLiteral("000012"));
        c->Post();
        abreCupom();
        item("123", "1");
        teclas(tela->Edit_Produto, "{F3}");
        enterAte(tela->Cliente1);
        teclas(tela->Cliente1, "15{Enter}");
        return tela->wwtbl_vendas->FieldByName(QStringLiteral("VENDEDOR")).AsString();
    }
    // Market mode: where the closing page starts.
    QString descontoNoMercado() {
        ajuste("Mercado", true);
        abreCupom();
        item("123", "1");
        teclas(tela->Edit_Produto, "{F3}");
        QApplication::processEvents();
        return testsupport::focusName();
    }
    // A credit sale whose first title is already due (a 0-day term) closes with or without the warning.
    QString titulosVencidos() {
        abreCupom();
        item("123", "1");
        teclas(tela->Edit_Produto, "{F3}");
        win::Clock::setNow(QDateTime(QDate(2024, 3, 16), QTime(10, 0)));
        aPrazoComEntrada();
        return caixas([this] { fechaDaGrade(); }).filter(QStringLiteral("Vencimento")).join('|');
    }
    void fechaDaGrade() {
        if (testsupport::focusName() == QLatin1String("wwDBGrid2")) teclas(tela->wwDBGrid2, "{Tab}");
        enterAte(tela->BBtn_fechar2);
        teclas(tela->BBtn_fechar2, "{Enter}");
    }
    // With Estoque on, the accounting program's files read as the screen is shown and as a coupon opens:
    // how many imports ran after each.
    QString importaAoMostrarEAbrir() {
        auto lidos = std::make_shared<int>(0);
        const QString clit = win::mapPath(QStringLiteral("\\Zga\\Clit.txt"));
        const auto arquivo = [clit] {
            QDir().mkpath(QFileInfo(clit).path());
            QFile f(clit);
            if (f.open(QIODevice::WriteOnly)) f.write("000001JOSE\r\n");
        };
        core::RegisterForm(QStringLiteral("TImportar_TXT"),
                           [](QWidget* owner) { return new vcl::TForm(owner); });
        core::RegisterRoutine(QStringLiteral("TImportar_TXT"), core::Rotina::Principal,
                              [lidos, clit](vcl::TForm& t) {
                                  ++*lidos;
                                  t.setProperty(core::kArquivosImportados, QStringList{clit});
                              });
        ajuste("Estoque", true);
        arquivo();
        tela->hide();
        delete tela;
        qual() == 2 ? abrePelt() : abre(qual() == 1);
        const int aoMostrar = *lidos;
        arquivo();
        abreCupom();
        core::UnregisterForm(QStringLiteral("TImportar_TXT"));
        return QStringLiteral("%1 %2").arg(aoMostrar).arg(*lidos - aoMostrar);
    }
    // No printer model in the parameters, so no rates read: the screen stays (idle) or goes.
    QString semAliquotas() {
        parametros({{"IMPRESSORA", ""}});
        tela->hide();
        delete tela;
        caixas([this] {
            tela = qual() == 2   ? new editions::TVenda_balcaoPelt(nullptr)
                   : qual() == 1 ? new editions::TVenda_balcaoBrisca(nullptr)
                                 : new counter::TVenda_balcao(nullptr);
            tela->FormCreate();
            tela->Show();
            QApplication::processEvents();
        });
        return tela && tela->isVisible() ? QStringLiteral("aberta") : QStringLiteral("fechada");
    }
    // MST_PROX 41: the control number the coupon takes and the number left.
    QString numeroDeControle() {
        bde::Table* m = f->wwtbl_mestre;
        m->First();
        m->Edit();
        m->FieldByName(QStringLiteral("MST_PROX")).SetAsInteger(41);
        m->Post();
        abreCupom();
        m->Refresh();
        return cab("CONTROLE").toString() + ' ' + m->FieldByName(QStringLiteral("MST_PROX")).AsString();
    }
    QString f5Abre() {
        teclas(tela->Bbtn_abrir, "{F5}");
        return tela->lbl_cupom->text();
    }
    // "Abrir" with a coupon open: off, or a word and nothing written.
    QString abrirDuranteCupom() {
        abreCupom();
        item("123", "1");
        if (!tela->Bbtn_abrir->isEnabled()) return QStringLiteral("desligado");
        const QStringList c = caixas([this] { QTest::mouseClick(tela->Bbtn_abrir, Qt::LeftButton); });
        return c.join('|') + ' ' + QString::number(itensGravados().size()) + ' ' + tela->lbl_cupom->text();
    }
    // The code typed short with ZERO on and the codes not sequential.
    QString codigoComZeros() {
        if (pelt()) parametros({{"CODF_PROD", ""}});
        abreCupom();
        const QString c = caixas([this] { teclas(tela->Edit_Produto, "123{Enter}"); }).join('|');
        return c + ' ' + tela->EditVlr->text();
    }
    // Item 777 (18 %) with its ICMS on two thirds of the value: the printer's rate register the item goes to.
    QString aliquotaReduzida() {
        bde::Table* t = f->tbl_prdtrib;
        t->Locate(QStringLiteral("COD_PROD"), {QStringLiteral("000777")});
        t->Edit();
        t->FieldByName(QStringLiteral("REDU_ICM")).SetAsFloat(66.6667);
        t->Post();
        abreCupom();
        item("777", "1");
        return itensImpressora().join('|');
    }
    // A cash sale with no customer: what the coupon's message says.
    QString mensagemAVista() {
        abreCupom();
        item("123", "1");
        teclas(tela->Edit_Produto, "{F3}");
        enterAte(tela->wwDBLCD_vendedor);
        teclas(tela->wwDBLCD_vendedor, "12{Enter}");
        enterAte(tela->BBtn_fechar2);
        teclas(tela->BBtn_fechar2, "{Enter}");
        QFile arq(libs->impressora.arquivoBobina());
        arq.open(QIODevice::ReadOnly);
        const QString rolo = QString::fromLatin1(arq.readAll());
        QStringList r;
        for (const char* t : {"Vend:012", "Vend.:012", "OBRIGADO"})
            if (rolo.contains(QLatin1String(t))) r << QLatin1String(t);
        return r.join(' ');
    }
    QString precoEmTresCasas() {
        parametros({{"RAZAO_SOCIAL", "VELMONTI MATERIAIS"}});
        abreCupom();
        teclas(tela->Edit_Produto, "123{Enter}");
        return tela->EditVlr->text();
    }

public:
    struct Caso {
        const char* nome;
        QString (DiferencasBalcaoTest::*observa)();
        const char* padrao;
        const char* edicao;
        const char* pelt;
    };
    static const Caso kCasos[];
};

const DiferencasBalcaoTest::Caso DiferencasBalcaoTest::kCasos[] = {
    {"Titulo", &DiferencasBalcaoTest::titulo, "Cupom Fiscal", "Valdora - Frente de Caixa",
     "Venda Balcão - Bematech"},
    // F9, F12 and F11 choose prices 3, 2 and 1 on the edition; the standard's Ctrl+F2 chooses 2.
    {"TeclasDePreco", &DiferencasBalcaoTest::teclasDePreco, "1 1 1 2", "3 2 1 1", "1 1 1 1"},
    {"ConsultaF6", &DiferencasBalcaoTest::consultaF6, "TConsProduto", "", ""},
    {"Produto099999", &DiferencasBalcaoTest::produtoDescrito, "Entre com a descrição do Produto:", "", ""},
    {"TotalNoPrecoF1", &DiferencasBalcaoTest::totalNoPreco, "Informe o Total do Produto", "", ""},
    {"PrecoAlto", &DiferencasBalcaoTest::precoAlto, "confirmação", "", ""},
    // A quantity of 0 is refused before the printer on both: no item row.
    {"QuantidadeZero", &DiferencasBalcaoTest::quantidadeZero, "Quantidade Inválida. Verifique 0",
     "Quantidade Inválida. Verifique 0", "Quantidade Inválida. Verifique 0"},
    // The edition takes the stock out as the item is registered.
    {"EstoqueNoItem", &DiferencasBalcaoTest::estoqueDoItem, "", "-2|15/03/2024 0 2 -2",
     "-2|15/03/2024 0 2 -2"},
    {"CancelaDuranteCupom", &DiferencasBalcaoTest::cancelaDuranteCupom, "&Cancela Venda ligado",
     "&Cancela Último desligado", "&Cancela Último desligado"},
    {"PerguntaDoCancelamento", &DiferencasBalcaoTest::perguntaDoCancelamento,
     "Cancelar Cupom Fiscal 000001 ?", "Cancelar Último Cupom Fiscal Emitido ou em Emissão ?",
     "Cancelar Último Cupom Fiscal Emitido ou em Emissão ?"},
    {"ClienteNaAbertura", &DiferencasBalcaoTest::clienteNaAbertura, "escolha Cupom 000000", "Cupom 000001",
     "Cupom 000001"},
    {"DicaDoProduto", &DiferencasBalcaoTest::dicaDoProduto,
     "F2+Inicial para Busca - F6 Consulta por Segmento -  ENTER ou F3 para Fechamento  -  F4 para Cadastrar "
     "Produto",
     "Pressione F2 e Digite uma LETRA, para fazer uma procura Automática  -  ENTER ou F3 = Fechamento do "
     "Cupom",
     "Pressione F2 e Digite uma LETRA, para fazer uma procura Automática  -  Somente ENTER = Fechamento do "
     "Cupom"},
    {"PrecoEmTresCasas", &DiferencasBalcaoTest::precoEmTresCasas, "12,500", "12,50", "12,50"},
    {"VendedorDoCliente", &DiferencasBalcaoTest::vendedorDoCliente, "000012", "", ""},
    {"DescontoNoMercado", &DiferencasBalcaoTest::descontoNoMercado, "DBEdit_DescPerc", "DBEdit_vlrPago",
     "DBEdit_DescPerc"},
    {"TitulosVencidos", &DiferencasBalcaoTest::titulosVencidos,
     "Há Títulos com Vencimento anterior a Data Atual!", "", ""},
    {"NumeroDeControle", &DiferencasBalcaoTest::numeroDeControle, "42 43", "42 43", "41 42"},
    {"SemAliquotas", &DiferencasBalcaoTest::semAliquotas, "aberta", "aberta", "fechada"},
    {"ImportaAoMostrarEAbrir", &DiferencasBalcaoTest::importaAoMostrarEAbrir, "0 1", "0 1", "1 0"},
    {"F5Abre", &DiferencasBalcaoTest::f5Abre, "Cupom 000001", "Cupom 000001", "Cupom 000000"},
    // The Pelt screen's "&Abrir" stays on: pressed with a coupon open it says so, and nothing is written.
    {"AbrirDuranteCupom", &DiferencasBalcaoTest::abrirDuranteCupom, "desligado", "desligado",
     "Cupom 000001 já está aberto. 1 Cupom 000001"},
    // The Pelt screen pads the code only when the codes are sequential (CODF_PROD), never by ZERO.
    {"CodigoComZeros", &DiferencasBalcaoTest::codigoComZeros, " 12,50", " 12,50",
     "Produto não Cadastrado !!! "},
    // The family A looks for the reduced rate (12 %, register 02); the Pelt screen for the item's own.
    {"AliquotaReduzida", &DiferencasBalcaoTest::aliquotaReduzida, "0000000000777 T01 1 x 1.99",
     "0000000000777 T02 1 x 1.99", "0000000000777 T01 1 x 1.99"},
    // The promotional message: none on the Pelt screen (a sale under the at-sight form "000000", its one
    // title made, is a cash sale on every screen).
    {"MensagemAVista", &DiferencasBalcaoTest::mensagemAVista, "Vend:012 OBRIGADO", "Vend:012 OBRIGADO",
     "Vend.:012"},
};

TEST_P(DiferencasBalcaoTest, CadaTelaComOSeuComportamento) {
    const Caso& c = kCasos[std::get<0>(GetParam())];
    if (qual() == 2)
        abrePelt();
    else
        abre(qual() == 1);
    const char* esperado[] = {c.padrao, c.edicao, c.pelt};
    EXPECT_EQ((this->*c.observa)(), QString::fromUtf8(esperado[qual()]));
}

std::string nomeDoCaso(const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
    static const char* const tela[] = {"_Padrao", "_Edicao", "_Pelt"};
    return std::string(DiferencasBalcaoTest::kCasos[std::get<0>(i.param)].nome) + tela[std::get<1>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(Casos, DiferencasBalcaoTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(DiferencasBalcaoTest::kCasos))),
                                            ::testing::Range(0, 3)),
                         nomeDoCaso);

} // namespace

} // namespace balcaoedicaotest
