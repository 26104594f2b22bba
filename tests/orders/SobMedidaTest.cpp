// The made-to-measure import on the order screen, as a clerk picks a file: the order made from its lines
// (a product named twice, quantities in thousandths for products sold by the metre, an unknown code, a line
// without ";"), the file archived or left where it was, a file refused before anything is written, the
// settings file, and the dialog closed without an import.
#include "PedidoFixture.h"

#include "orders/TelaImportarSobMedida.h"
#include "platform/win/Paths.h"
#include "support/Modal.h"

#include <QDir>
#include <QFile>
#include <QListWidget>

namespace pedidostest {

namespace {

class SobMedidaTest : public PedidoFixture {
protected:
    void SetUp() override {
        PedidoFixture::SetUp();
        vendedor("000001", "JOAO VENDEDOR");
        tipoPagamento("DINHEIRO");
        cliente("099999", "SOB MEDIDA", {{"CPF", "123.456.789-09"}});
        cliente("000015", "JOSE DA SILVA", {{"CPF", "123.456.789-09"}});
        produto("000123", "PORTA", 5, {{"UNIDADE", "UN"}});
        produto("000456", "RODAPE", 2, {{"UNIDADE", "MT"}});
        produto("000789", "FIO", 2, {{"UNIDADE", "ML"}});
        produto("000555", "DOBRADICA", 1, {{"UNIDADE", "UN"}});
        QDir().mkpath(host("c:\\SobMedida\\Entrada\\Antigos"));
        QDir().mkpath(host("c:\\SobMedida\\Arquivo"));
        configuracao({"c:\\SobMedida\\Entrada", "c:\\SobMedida\\Arquivo\\"});
    }
    static QString host(const QString& caminho) { return win::mapPath(caminho); }
    static void escreve(const QString& caminho, const QByteArray& conteudo) {
        QFile f(host(caminho));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    static void configuracao(const QStringList& linhas) {
        escreve("c:\\Sistema\\SobMedida.txt", linhas.join("\r\n").toLatin1() + "\r\n");
    }
    static bool existe(const QString& caminho) { return QFile::exists(host(caminho)); }
    static QStringList lista(orders::TFImportaSobMedida& d) {
        QStringList out;
        for (int i = 0; i < d.FileListBox1->count(); ++i)
            out << d.FileListBox1->item(i)->text();
        return out;
    }
    static void escolhe(orders::TFImportaSobMedida& d, const QString& nome) {
        const auto achados = d.FileListBox1->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << nome.toStdString();
        QListWidget* l = d.FileListBox1;
        l->scrollToItem(achados.first());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(achados.first()).center());
    }
    static void abreItem(orders::TFImportaSobMedida& d, const QString& nome) {
        escolhe(d, nome);
        typeKeys(d.FileListBox1, "{Enter}");
    }
    // "Sob Medida" with what the clerk does in the dialog.
    void sobMedida(std::function<void(orders::TFImportaSobMedida&)> faz) {
        testsupport::quandoAbrirModal<orders::TFImportaSobMedida>(std::move(faz));
        clica(tela->BtnSobMedida);
    }
    QString codigoAtual() const { return f->wwtbl_pedidos->FieldByName("CODIGO").AsString(); }
    QStringList pedidos() const { return linhas("ACADPEDD", "GERADO", "Não", {"CODIGO", "CLIENTE"}); }
};

// A file as the outside program writes it: the order made with one line per product, priced from the
// product's first column, the quantities added up and read in thousandths for "MT" and "ML"; the unknown code
// and the line without ";" are told and left out. The order waits on the screen with customer "099999"; the
// file moved to the archive. One order, numbered as any other.
TEST_F(SobMedidaTest, ArquivoViraPedidoEVaiParaOArquivo) {
    escreve("c:\\SobMedida\\Entrada\\pedido1.txt",
            "2;000123\r\n3;000123\r\n1.500;000456\r\n999;000999\r\n000555\r\n1.500,5;000789\r\n");
    escreve("c:\\SobMedida\\Entrada\\leiame.doc", "x");
    abre();
    ASSERT_TRUE(tela->BtnSobMedida->isVisible());
    novoPedido("15");
    clica(tela->Bbtn_grava);
    dialogs.answer("Produto Não Encontrado: 000999", vcl::mrOk);
    dialogs.answer("Quantidade deve ser maior que 0", vcl::mrOk);
    sobMedida([this](orders::TFImportaSobMedida& d) {
        EXPECT_EQ(d.Caption(), "Sob Medida - Importar");
        EXPECT_EQ(d.DirLabel->text(), "c:\\SobMedida\\Entrada");
        EXPECT_EQ(d.Edit1->text(), "*.txt");
        EXPECT_EQ(lista(d).mid(0, 3), (QStringList{"..", "Antigos", "pedido1.txt"}));
        EXPECT_TRUE(lista(d).contains("[-c-]"));
        EXPECT_TRUE(tela->ImportacaoSobMedida);
        // Into a folder and back, then the file.
        abreItem(d, "Antigos");
        EXPECT_EQ(d.DirLabel->text(), "c:\\SobMedida\\Entrada\\Antigos");
        EXPECT_EQ(lista(d).first(), "..");
        abreItem(d, "..");
        escolhe(d, "pedido1.txt");
        EXPECT_EQ(d.Edit1->text(), "pedido1.txt");
        clica(d.BtnImportar);
    });
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(tela->ImportacaoSobMedida);
    EXPECT_EQ(pedidos(), (QStringList{"P00001 000015", "P00002 "}));
    EXPECT_EQ(codigoAtual(), "P00002");
    EXPECT_EQ(f->wwtbl_pedidos->FieldByName("CLIENTE").AsString(), "099999");
    EXPECT_EQ(f->wwtbl_pedidos->State(), bde::DataSetState::Edit);
    EXPECT_EQ(tela->PageControl1->ActivePageIndex(), 1);
    EXPECT_EQ(focusName(), "cliente");
    EXPECT_EQ(tela->lbl_cliente->text(), "SOB MEDIDA");
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", "P00002", "IMPRESSO").toString(), "Não");
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", "P00002", "TELEFONE").toString().size(), 8);
    EXPECT_EQ(
        linhas("PEDDITEM", "PEDIDO", "P00002", {"COD_PRODUTO", "QUANTIDADE", "VL_UNITARIO", "DESCRICAO"}),
        (QStringList{"000123 5 5 PORTA", "000456 1,5 2 RODAPE", "000789 1,5005 2 FIO"}));
    // The wire's 1,5005 m at 2,00 is 3,00 in cents.
    EXPECT_NEAR(valor("ACADPEDD", "CODIGO", "P00002", "VLR_TOTAL").toDouble(), 31.0, 1e-9);
    EXPECT_FALSE(existe("c:\\SobMedida\\Entrada\\pedido1.txt"));
    EXPECT_TRUE(existe("c:\\SobMedida\\Arquivo\\pedido1.txt"));

    // Completed and saved as any order.
    digita(tela->wwDBLCD_tipopagto, "DINHEIRO{Tab}");
    clica(tela->Bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", "P00002", "TIPO_PAGAMENTO").toString(), "DINHEIRO");
    EXPECT_EQ(valor("ACADPEDD", "CODIGO", "P00002", "CLIENTE").toString(), "099999");
    EXPECT_EQ(linhas("PEDDITEM", "PEDIDO", "P00002", {"COD_PRODUTO"}).size(), 3);
}

// A file named like one already archived makes its order but stays in the import folder, with a message
// naming the file; the archived one is untouched. An archive folder that does not exist is told the same way.
TEST_F(SobMedidaTest, ArquivoJaArquivadoOuPastaQueNaoExisteFicaNaEntrada) {
    escreve("c:\\SobMedida\\Arquivo\\pedido1.txt", "antigo");
    escreve("c:\\SobMedida\\Entrada\\pedido1.txt", "1;000123\r\n");
    abre();
    dialogs.answer("O arquivo pedido1.txt não foi arquivado: já existe um arquivo "
                   "c:\\SobMedida\\Arquivo\\pedido1.txt. Ele continua na pasta c:\\SobMedida\\Entrada.",
                   vcl::mrOk);
    sobMedida([](orders::TFImportaSobMedida& d) {
        escolhe(d, "pedido1.txt");
        clica(d.BtnImportar);
    });
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(pedidos(), QStringList{"P00001 "});
    EXPECT_TRUE(existe("c:\\SobMedida\\Entrada\\pedido1.txt"));
    QFile arquivado(host("c:\\SobMedida\\Arquivo\\pedido1.txt"));
    ASSERT_TRUE(arquivado.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivado.readAll(), "antigo");

    configuracao({"c:\\SobMedida\\Entrada", "c:\\SobMedida\\Morto\\"});
    dialogs.answer("O arquivo pedido1.txt não foi arquivado: a pasta c:\\SobMedida\\Morto\\ não existe. Ele "
                   "continua na pasta c:\\SobMedida\\Entrada.",
                   vcl::mrOk);
    sobMedida([](orders::TFImportaSobMedida& d) {
        clica(d.Edit1);
        d.Edit1->selectAll();
        typeKeys(d.Edit1, "PEDIDO1.TXT{Enter}");
    });
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(pedidos(), (QStringList{"P00001 099999", "P00002 "}))
        << "the first one saved when the screen moved on";
    EXPECT_TRUE(existe("c:\\SobMedida\\Entrada\\pedido1.txt"));
}

// A quantity that is no number, or more products than a nota takes, refuses the whole file with a message
// naming the line: no order is made, the file stays and the dialog stays open. So do a name not picked and a
// name that is no file. Closing the dialog (its close box or "Cancelar") leaves the screen as it was.
TEST_F(SobMedidaTest, ArquivoRecusadoAntesDeGravarEDialogoFechadoSemImportar) {
    escreve("c:\\SobMedida\\Entrada\\ruim.txt", "2;000123\r\nabc;000456\r\n");
    escreve("c:\\SobMedida\\Entrada\\grande.txt",
            "1;000123\r\n1;000999\r\n1;000123\r\n1;000456\r\n1;000789\r\n");
    parametro("QT_ITENSNF", 2);
    abre();
    novoPedido("15");
    clica(tela->Bbtn_grava);
    const QStringList antes = pedidos();
    dialogs.answer("Selecione um Arquivo!", vcl::mrOk);
    dialogs.answer("Arquivo Não Selecionado!", vcl::mrOk);
    dialogs.answer("A quantidade \"abc\" da linha 2 do arquivo c:\\SobMedida\\Entrada\\ruim.txt não é um "
                   "número. Nada foi importado.",
                   vcl::mrOk);
    dialogs.answer("Atingiu limite de Itens por Nota Fiscal: a linha 5 do arquivo "
                   "c:\\SobMedida\\Entrada\\grande.txt passa de 2 produtos. Nada foi importado.",
                   vcl::mrOk);
    sobMedida([](orders::TFImportaSobMedida& d) {
        clica(d.BtnImportar);
        clica(d.Edit1);
        d.Edit1->selectAll();
        typeKeys(d.Edit1, "nada.txt");
        clica(d.BtnImportar);
        escolhe(d, "ruim.txt");
        clica(d.BtnImportar);
        escolhe(d, "grande.txt");
        clica(d.BtnImportar);
        EXPECT_TRUE(d.isVisible());
        d.close();
    });
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(pedidos(), antes);
    EXPECT_TRUE(linhas("PEDDITEM", "PEDIDO", "P00002", {"COD_PRODUTO"}).isEmpty());
    EXPECT_TRUE(existe("c:\\SobMedida\\Entrada\\ruim.txt"));
    EXPECT_TRUE(existe("c:\\SobMedida\\Entrada\\grande.txt"));
    EXPECT_FALSE(tela->ImportacaoSobMedida);
    EXPECT_EQ(codigoAtual(), "P00001");
    EXPECT_EQ(f->wwtbl_pedidos->FieldByName("CLIENTE").AsString(), "000015");
    EXPECT_EQ(tela->PageControl1->ActivePageIndex(), 0);

    sobMedida([](orders::TFImportaSobMedida& d) { clica(d.BtnCancelar); });
    EXPECT_EQ(pedidos(), antes);
    EXPECT_EQ(codigoAtual(), "P00001");
}

// A settings file that names no folder, or with a single line, opens no dialog and says which file or folder.
TEST_F(SobMedidaTest, ArquivoDeConfiguracaoIncompleto) {
    abre();
    configuracao({"c:\\SobMedida\\Entrada"});
    dialogs.answer("O arquivo de configuração c:\\Sistema\\SobMedida.txt deve ter duas linhas: a pasta dos "
                   "pedidos sob medida e a pasta onde eles são arquivados.",
                   vcl::mrOk);
    clica(tela->BtnSobMedida);
    configuracao({"c:\\NaoExiste", "c:\\SobMedida\\Arquivo\\"});
    dialogs.answer("A pasta \"c:\\NaoExiste\", da primeira linha de c:\\Sistema\\SobMedida.txt, não existe.",
                   vcl::mrOk);
    clica(tela->BtnSobMedida);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(tela->ImportacaoSobMedida);
    EXPECT_TRUE(pedidos().isEmpty());
}

// Without the settings file the screen offers no import.
TEST_F(SobMedidaTest, SemArquivoDeConfiguracaoNaoHaBotao) {
    QFile::remove(host("c:\\Sistema\\SobMedida.txt"));
    abre();
    EXPECT_FALSE(tela->BtnSobMedida->isVisible());
}

} // namespace

} // namespace pedidostest
