// The editions' nota screens through the real program's windows, on a new shop in RS with goods in stock.
// Quenor: sale orders typed on "Pedidos de Venda" with their complements and the quantities loaded on
// "Carregamento", each made into a nota on the edition's screen by what was loaded, the rest left on a
// pending order that is imported in its turn; the nota issued after a refused module check and a print
// killed with the program. Kord, Brisca and Lirna: one nota of each typed as a clerk types it, where the
// editions differ (minimum stock, the observation, the discount line, the module, the print).
#include "LojaCopiada.h"
#include "support/Loja.h"
#include "support/TestRoot.h"
#include "support/conferencia/ConfereLivros.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <tuple>
#include <utility>

namespace edicoes {

using testsupport::Operador;
using testsupport::Programa;

const QString kFirma = QStringLiteral("MOVEIS QUENOR LTDA");
const QString kUsuario = QStringLiteral("GERENTE");
const QString kSenha = QStringLiteral("4321");

void foto(Operador& op, const QString& nome) {
    if (!op.pastaFotos.isEmpty())
        op.programa.foto(op.pastaFotos + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

void sair(Operador& op, const QString& tela) {
    testsupport::SaiDaTela(op, tela);
    op.semCaixas();
}

// Until the box (form) `nome` is the open modal one.
bool abriu(Operador& op, const QString& nome, int ms = 20000) {
    return op.programa.espera(
        [&nome](const QJsonObject& e) {
            return e.value(QStringLiteral("modal")).toObject().value(QStringLiteral("nome")).toString() ==
                   nome;
        },
        ms);
}

// The message boxes open now, each read into `vistas` and answered with "OK".
void leCaixas(Programa& p, QStringList& vistas) {
    for (int vez = 0; vez < 10; ++vez) {
        if (!p.espera([](const QJsonObject& s) { return s.contains(QStringLiteral("modal")); }, 400)) return;
        const QJsonObject modal = p.estado().value(QStringLiteral("modal")).toObject();
        if (modal.value(QStringLiteral("classe")).toString() != QLatin1String("QMessageBox")) return;
        vistas << testsupport::TextoDaCaixa(modal);
        p.clica(QStringLiteral("OK"));
    }
}

// "Códigos Fiscais": each code with its description and control, calculating ICMS.
void CadastraCodigos(Operador& op,
                     std::initializer_list<std::tuple<const char*, const char*, const char*>> codigos) {
    op.programa.menu(
        {QStringLiteral("Cadastros"), QStringLiteral("Referenciais"), QStringLiteral("Códigos Fiscais")});
    if (!op.tela(QStringLiteral("Tcad_cfop"))) return;
    for (const auto& [codigo, descricao, controle] : codigos) {
        if (!testsupport::Incluir(op, QLatin1String(codigo), QStringLiteral("DBEdit_DESCRICAO"))) continue;
        op.teclas(QString::fromUtf8(descricao));
        op.clica(QStringLiteral("Controle/") + QString::fromUtf8(controle));
        op.clica(QStringLiteral("Calcula ICMS/Sim"));
        testsupport::Grava(op);
    }
    sair(op, QStringLiteral("Tcad_cfop"));
}

// A customer of the shop's own state, RS, where the edition's codes are "5.11".
void CadastraClienteGaucho(Operador& op) {
    op.programa.clica(QStringLiteral("Clientes"));
    if (op.tela(QStringLiteral("TCad_Clientes")) &&
        testsupport::Incluir(op, QStringLiteral("2"), QStringLiteral("DBEdit_NOME"))) {
        op.teclas(QStringLiteral("COMERCIAL GAUCHA LTDA"));
        op.preenche(QStringLiteral("DBEdit_ENDERECO"), QStringLiteral("AV IPIRANGA 200"));
        op.preenche(QStringLiteral("DBEdit_CIDADE"), QStringLiteral("PORTO ALEGRE"));
        op.preenche(QStringLiteral("DBEdit_UF"), QStringLiteral("RS"));
        testsupport::Grava(op);
    }
    sair(op, QStringLiteral("TCad_Clientes"));
}

// The firm in RS, its series "1" and "M10" numbered from 1 and printed on the layout `layout`.
void ParametrosDaLoja(Operador& op, const QString& layout) {
    op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    if (!op.foco(QStringLiteral("RAZAO_SOCIAL"))) return;
    op.preenche(QStringLiteral("UF"), QStringLiteral("{Shift+End}RS"));
    op.clica(QStringLiteral("Grava"));
    op.clica(QStringLiteral("Parâmetros do Sistema"));
    op.preenche(QStringLiteral("SERIE1"), QStringLiteral("{Shift+End}1"));
    op.preenche(QStringLiteral("PROX_S1"), QStringLiteral("{Shift+End}1"));
    op.preenche(QStringLiteral("SERIE2"), QStringLiteral("{Shift+End}M10"));
    op.preenche(QStringLiteral("PROX_S2"), QStringLiteral("{Shift+End}1"));
    for (const QString& campo : {QStringLiteral("PATHNTCONS"), QStringLiteral("PATHNTA1")})
        op.preenche(campo, QStringLiteral("{Shift+End}") + layout + QStringLiteral("{Tab}"));
    op.clica(QStringLiteral("Sair"));
    op.semCaixas();
}

// "Configura Nota/Bloqueto/Duplicata": a nota layout of the fields the screen proposes.
void ConfiguraLayout(Operador& op, const QString& nome) {
    op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Configura Nota/Bloqueto/Duplicata")});
    if (!abriu(op, QStringLiteral("TCad_NotasConfig"))) {
        op.nota(QStringLiteral("a configuração da nota não abriu"));
        return;
    }
    op.clica(QStringLiteral("Bbtn_incluir"));
    op.preenche(QStringLiteral("Edit_nome"), nome + QStringLiteral("{Tab}"));
    if (!op.foco(QStringLiteral("DBEdit_DESCRICAO"))) return;
    op.teclas(QStringLiteral("NOTA QUENOR"));
    op.clica(QStringLiteral("Bbtn_geraNota"));
    op.clica(QStringLiteral("Bbtn_grava"));
    op.semCaixas(300);
    op.clica(QStringLiteral("Sair"));
    op.semCaixas(300);
}

// "Compras": goods bought from the supplier of another state, their stock.
void Compra(Operador& op, const QList<std::tuple<QString, QString, QString>>& itens, const QString& total) {
    op.programa.menu({QStringLiteral("Movimentação"), QStringLiteral("Compras")});
    if (!op.tela(QStringLiteral("TCompras"))) return;
    op.clica(QStringLiteral("Incluir"));
    op.foco(QStringLiteral("Edit_nota"));
    op.teclas(QStringLiteral("321{Enter}{Enter}{Enter}1{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_dtemiss"))) return;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_dtentra"))) return;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_cfop"))) return;
    op.teclas(QStringLiteral("2102{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_obser"))) return;
    op.teclas(QStringLiteral("{Enter}{Enter}{Enter}{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_totnota"))) return;
    op.teclas(QStringLiteral("{Home}{Shift+End}") + total + QStringLiteral("{Enter}"));
    op.clica(QStringLiteral("2 Produtos"));
    for (const auto& [produto, quantidade, preco] : itens) {
        op.foco(QStringLiteral("Edit_Produto"));
        op.teclas(produto + QStringLiteral("{Enter}"));
        if (!op.foco(QStringLiteral("DBEdit_quantidade"))) return;
        op.teclas(QStringLiteral("{Home}{Shift+End}") + quantidade + QStringLiteral("{Enter}"));
        op.teclas(QStringLiteral("{Home}{Shift+End}") + preco + QStringLiteral("{Enter}"));
        op.teclas(QStringLiteral("{Enter}{Enter}{Enter}"));
        if (!op.foco(QStringLiteral("DBEdit_percicms"))) return;
        op.teclas(QStringLiteral("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"));
    }
    op.semCaixas(300);
    op.clica(QStringLiteral("bbtn_grava"));
    op.semCaixas(500);
    sair(op, QStringLiteral("TCompras"));
}

// ---------------------------------------------------------------- the shop, set up once

const testsupport::LojaPreparada& LojaDasEdicoes() {
    static const testsupport::LojaPreparada loja(
        kFirma, kUsuario, kSenha,
        [](const QString& raiz) {
            QSettings ini(raiz + QStringLiteral("/c/Sistema/valdora.ini"), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Acesso/UsuariosPrivilegiados"), kUsuario);
            ini.sync();
        },
        [](Operador& op) {
            op.etapa = QStringLiteral("edição");
            testsupport::EscolheEdicao(op, QStringLiteral("Quenor"));
            op.etapa = QStringLiteral("códigos fiscais");
            // The sale of the shop's own production in the state (the code the Quenor edition gives its
            // notas there) and a purchase from another state.
            CadastraCodigos(
                op, {{"5110", "VENDA DE PRODUCAO", "Saída"}, {"2102", "COMPRA FORA DO ESTADO", "Entrada"}});
            op.etapa = QStringLiteral("cliente");
            CadastraClienteGaucho(op);
            op.etapa = QStringLiteral("layout");
            ConfiguraLayout(op, QStringLiteral("QUENOR"));
            op.etapa = QStringLiteral("parâmetros");
            ParametrosDaLoja(op, QStringLiteral("QUENOR"));
            op.etapa = QStringLiteral("compra");
            // Rice, oil and cheese in stock; no soap.
            Compra(op,
                   {{QStringLiteral("123"), QStringLiteral("10"), QStringLiteral("20")},
                    {QStringLiteral("654"), QStringLiteral("10"), QStringLiteral("5")},
                    {QStringLiteral("789"), QStringLiteral("5"), QStringLiteral("30")}},
                   QStringLiteral("400"));
        });
    return loja;
}

class NotaDasEdicoesTest : public testsupport::LojaCopiadaTest {
protected:
    NotaDasEdicoesTest() : LojaCopiadaTest(kUsuario, kSenha) {}
    void SetUp() override { copia(LojaDasEdicoes().raiz(), LojaDasEdicoes().problemas()); }
};

class NotaQuenorTest : public NotaDasEdicoesTest {};

// ---------------------------------------------------------------- "Pedidos de Venda"

struct Complemento {
    QString qtde, texto;
};
struct LinhaPedido {
    QString produto, quantidade;
    QList<Complemento> complementos;
};

// "&Incluir" on "Pedidos de Venda" with the number the sequence gives, the load typed on the access page,
// customer 2 and seller 1, then each line with its complements typed in the dialog the unit price opens
// (quantity, complement, no surcharge, "&Gravar"; "&Sair"); Enter on the empty product to the discount,
// "&Grava" (or the typing left where the focus reaches the field `ate`). The boxes met read into `vistas`.
// The order's code as the screen showed it.
QString PedidoDeVenda(Operador& op, const QString& carga, const QList<LinhaPedido>& linhas,
                      QStringList& vistas, const QString& ate = {}) {
    Programa& p = op.programa;
    op.clica(QStringLiteral("Acesso"));
    op.clica(QStringLiteral("Bbtn_incluir"));
    if (!op.foco(QStringLiteral("Edit_codigo"))) return {};
    op.teclas(QStringLiteral("{Tab}"));
    if (!op.foco(QStringLiteral("DBEdit_cargaAcesso"))) return {};
    op.teclas(carga + QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_data"))) return {};
    const QString codigo = p.texto(QStringLiteral("DBText_codigo")).trimmed();
    op.teclas(QStringLiteral("{Enter}{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_carga"))) return {};
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("cliente"))) return {};
    op.teclas(QStringLiteral("2{Tab}"));
    if (!op.foco(QStringLiteral("wwDBLCD_vendedor"))) return {};
    op.teclas(QStringLiteral("1{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_formapagto"))) return {};
    op.teclas(QStringLiteral("{Enter}"));
    for (const LinhaPedido& l : linhas) {
        if (!op.foco(QStringLiteral("Edit_Produto"))) return {};
        op.teclas(l.produto + QStringLiteral("{Enter}"));
        if (!op.foco(QStringLiteral("Edit_Quantidade"))) return {};
        op.teclas(l.quantidade + QStringLiteral("{Enter}"));
        leCaixas(p, vistas);
        if (!op.foco(QStringLiteral("Bbtn_incluir"))) return {};
        for (const Complemento& c : l.complementos) {
            op.clica(QStringLiteral("Bbtn_incluir"));
            if (!op.foco(QStringLiteral("DBEdit_qtde"))) return {};
            op.teclas(QStringLiteral("{Home}{Shift+End}") + c.qtde + QStringLiteral("{Enter}"));
            if (!op.foco(QStringLiteral("wwDBLCD_complemento"))) return {};
            op.teclas(c.texto + QStringLiteral("{Enter}"));
            if (!op.foco(QStringLiteral("Edit_acrescimo"))) return {};
            op.teclas(QStringLiteral("{Home}{Shift+End}0{Enter}"));
            if (!op.foco(QStringLiteral("Bbtn_gravar"))) return {};
            op.clica(QStringLiteral("Bbtn_gravar"));
            if (!op.foco(QStringLiteral("Bbtn_incluir"))) return {};
        }
        foto(op, QStringLiteral("pedido-complementos"));
        op.clica(QStringLiteral("Bbtn_sair"));
        if (!op.foco(QStringLiteral("Edit_Valor"))) return {};
        op.teclas(QStringLiteral("{Enter}"));
    }
    if (!op.foco(QStringLiteral("Edit_Produto"))) return {};
    if (ate == QLatin1String("Edit_Produto")) return codigo;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_descperc"))) return {};
    if (ate == QLatin1String("DBEdit_descperc")) return codigo;
    foto(op, QStringLiteral("pedido-de-venda"));
    op.clica(QStringLiteral("Bbtn_grava"));
    op.foco(QStringLiteral("Bbtn_incluir"));
    return codigo;
}

// The order `codigo` opened from the access page by its number, "Carregamento": each complement row's
// loaded quantity typed in its "Carregado" cell, keyed by product and complement, Tab to leave the cell
// (Enter on the last row would start a new one). The rows as the page shows them afterwards.
QList<QStringList> Carregamento(Operador& op, const QString& codigo,
                                const QList<std::tuple<QString, QString, QString>>& carregados) {
    Programa& p = op.programa;
    op.clica(QStringLiteral("Acesso"));
    op.clica(QStringLiteral("Bbtn_incluir"));
    if (!op.foco(QStringLiteral("Edit_codigo"))) return {};
    op.teclas(codigo + QStringLiteral("{Tab}"));
    op.semCaixas(300);
    op.clica(QStringLiteral("Carregamento"));
    op.semCaixas(300);
    for (const auto& [produto, complemento, carregado] : carregados) {
        const QList<QStringList> g = p.grade(QStringLiteral("wwDBGrid_producao"));
        int linha = -1;
        for (int i = 0; i < g.size(); ++i)
            if (g[i].value(0).trimmed() == produto && g[i].value(2).trimmed() == complemento) linha = i;
        if (linha < 0) {
            op.nota(QStringLiteral("a linha %1 %2 não está no carregamento").arg(produto, complemento));
            continue;
        }
        p.clicaCelula(QStringLiteral("wwDBGrid_producao"), linha, 5);
        p.teclas(carregado + QStringLiteral("{Tab}"));
        op.semCaixas(300);
    }
    foto(op, QStringLiteral("carregamento-") + codigo);
    op.clica(QStringLiteral("Acesso"));
    op.semCaixas(300);
    op.clica(QStringLiteral("Carregamento"));
    op.semCaixas(300);
    const QList<QStringList> g = p.grade(QStringLiteral("wwDBGrid_producao"));
    op.clica(QStringLiteral("Acesso"));
    op.semCaixas(300);
    return g;
}

// ---------------------------------------------------------------- the edition's nota screen

// On the list, "Incluir" on the process the edition starts on ("Importação Pedido/O.S."), the order typed:
// the code and the series the edition proposes stand, and the order is imported as the field is left. The
// boxes met read into `vistas`; true when the nota is on "Principal", then recorded.
bool ImportaPedido(Operador& op, const QString& pedido, QStringList& vistas, const QString& foto_ = {}) {
    Programa& p = op.programa;
    op.clica(QStringLiteral("bbtn_incluir"));
    if (!op.foco(QStringLiteral("Edit_Pedd"))) return false;
    op.teclas(pedido + QStringLiteral("{Enter}"));
    leCaixas(p, vistas);
    if (!p.widget(QStringLiteral("wwDBLCD_cliente")).value(QStringLiteral("visivel")).toBool()) {
        p.erros();
        return false;
    }
    if (!foto_.isEmpty()) foto(op, foto_);
    op.clica(QStringLiteral("bbtn_grava"));
    op.foco(QStringLiteral("bbtn_incluir"));
    return true;
}

// Abre a nota `linha` of the list on "Manutenção".
bool AbreNota(Operador& op, int linha) {
    op.clica(QStringLiteral("Acesso"));
    op.semCaixas(300);
    op.programa.clicaCelula(QStringLiteral("wwDBGrid1"), linha, 0);
    op.clica(QStringLiteral("Manutenção"));
    return op.foco(QStringLiteral("wwDBLCD_cliente"));
}

// The print module's level on "Parâmetros", "Senhas", "Módulos do Sistema".
void NivelDaImpressao(Operador& op, const QString& nivel) {
    Programa& p = op.programa;
    p.menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    if (!op.foco(QStringLiteral("RAZAO_SOCIAL"))) return;
    op.clica(QStringLiteral("Senhas"));
    op.clica(QStringLiteral("Módulos do Sistema"));
    const QList<QStringList> g = p.grade(QStringLiteral("wwDBGrid_modulos"));
    int linha = -1;
    for (int i = 0; i < g.size(); ++i)
        if (g[i].value(0).trimmed() == QStringLiteral("Impressão de Nota Fiscal")) linha = i;
    if (linha < 0) {
        op.nota(QStringLiteral("o módulo da impressão da nota não está na lista"));
    } else {
        p.clicaCelula(QStringLiteral("wwDBGrid_modulos"), linha, 1);
        p.teclas(QStringLiteral("{Home}{Shift+End}") + nivel + QStringLiteral("{Enter}"));
        foto(op, QStringLiteral("modulos-nivel-") + nivel);
    }
    op.clica(QStringLiteral("Sair"));
    op.semCaixas();
}

// Until the edition's print dialog shows its meter.
bool DialogoDeImpressao(Operador& op) {
    Programa& p = op.programa;
    bool aberto = false;
    for (int vez = 0; vez < 100 && !aberto; ++vez) {
        aberto = p.widget(QStringLiteral("NeatoMeter1")).value(QStringLiteral("visivel")).toBool();
        if (!aberto) QThread::msleep(200);
    }
    p.erros(); // the meter is not there until the dialog is
    return aberto;
}

const QList<LinhaPedido> kPedido = {
    // Loaded in full.
    {QStringLiteral("123"), QStringLiteral("2"), {{QStringLiteral("2"), QStringLiteral("SACO")}}},
    // 2,5 of 4 over two complements.
    {QStringLiteral("654"),
     QStringLiteral("4"),
     {{QStringLiteral("2"), QStringLiteral("CAIXA A")}, {QStringLiteral("2"), QStringLiteral("CAIXA B")}}},
    // Not loaded.
    {QStringLiteral("789"), QStringLiteral("1"), {{QStringLiteral("1"), QStringLiteral("PECA")}}},
    // Loaded, but none in stock.
    {QStringLiteral("456"), QStringLiteral("3"), {{QStringLiteral("3"), QStringLiteral("FARDO")}}},
};

// The text of a PDF as pdftotext reads it, keeping the layout.
QString textoDoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Orders of load 12 typed on "Pedidos de Venda" with their complements and loaded on "Carregamento", each
// imported on the edition's screen: the nota bills what was loaded (2 rice and 2,5 oil over two
// complements), the soap with no stock is warned of after the import and carried to the pending order
// with the rest (1,5 oil, the cheese not loaded, 3 soap) and their complement rows; an order of which
// nothing was loaded is refused and writes nothing; the pending order, loaded in its turn, is imported too
// and leaves the soap pending again. The orders screen, open on the order's loading page through the
// import, shows the rows it showed.
TEST_F(NotaQuenorTest, PedidosCarregadosViramNotaEPendente) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("pedidos"));
    p->clica(QStringLiteral("BitBtn6"));
    ASSERT_TRUE(op->tela(QStringLiteral("TFPedVenda"))) << problemas().join('\n').toStdString();
    QStringList avisos;
    const QString pedido = PedidoDeVenda(*op, QStringLiteral("12"), kPedido, avisos);
    const QString vazio = PedidoDeVenda(
        *op, QStringLiteral("12"),
        {{QStringLiteral("123"), QStringLiteral("2"), {{QStringLiteral("2"), QStringLiteral("PACK")}}}},
        avisos);
    op->etapa = QStringLiteral("carregamento");
    const QList<QStringList> carregado =
        Carregamento(*op, pedido,
                     {{QStringLiteral("000123"), QStringLiteral("SACO"), QStringLiteral("2")},
                      {QStringLiteral("000654"), QStringLiteral("CAIXA A"), QStringLiteral("1,5")},
                      {QStringLiteral("000654"), QStringLiteral("CAIXA B"), QStringLiteral("1")},
                      {QStringLiteral("000456"), QStringLiteral("FARDO"), QStringLiteral("3")}});
    // The orders screen stays open on the order's loading page while the nota is imported.
    op->clica(QStringLiteral("Bbtn_incluir"));
    op->foco(QStringLiteral("Edit_codigo"));
    op->teclas(pedido + QStringLiteral("{Tab}"));
    op->semCaixas(300);
    op->clica(QStringLiteral("Carregamento"));
    op->semCaixas(300);

    op->etapa = QStringLiteral("importação");
    p->clica(QStringLiteral("BitBtn8"));
    ASSERT_TRUE(op->tela(QStringLiteral("Venda_devolQuenor"))) << problemas().join('\n').toStdString();
    foto(*op, QStringLiteral("quenor-lista"));
    QStringList vistas, recusa, pendente;
    EXPECT_TRUE(ImportaPedido(*op, pedido, vistas, QStringLiteral("quenor-pedido-na-nota")));
    EXPECT_FALSE(ImportaPedido(*op, vazio, recusa));
    op->teclas(QStringLiteral("{Esc}"));
    op->semCaixas(300);

    op->etapa = QStringLiteral("pedido pendente");
    p->clica(QStringLiteral("BitBtn6"));
    op->tela(QStringLiteral("TFPedVenda"));
    const QList<QStringList> depois = p->grade(QStringLiteral("wwDBGrid_producao"));
    foto(*op, QStringLiteral("pedidos-depois"));
    Carregamento(*op, QStringLiteral("000003"),
                 {{QStringLiteral("000654"), QStringLiteral("CAIXA A"), QStringLiteral("0,5")},
                  {QStringLiteral("000654"), QStringLiteral("CAIXA B"), QStringLiteral("1")},
                  {QStringLiteral("000789"), QStringLiteral("PECA"), QStringLiteral("1")},
                  {QStringLiteral("000456"), QStringLiteral("FARDO"), QStringLiteral("3")}});
    p->clica(QStringLiteral("BitBtn8"));
    op->tela(QStringLiteral("Venda_devolQuenor"));
    EXPECT_TRUE(ImportaPedido(*op, QStringLiteral("000003"), pendente));
    sair(*op, QStringLiteral("Venda_devolQuenor"));
    p->clica(QStringLiteral("BitBtn6"));
    op->tela(QStringLiteral("TFPedVenda"));
    sair(*op, QStringLiteral("TFPedVenda"));
    termina(p, *op);

    ASSERT_TRUE(problemas().isEmpty()) << problemas().join('\n').toStdString();
    // The soap's minimum stock on its line; its want of stock at each import.
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Produto Atingiu Estoque Mínimo")});
    const QStringList semSabao = {QStringLiteral("Não há Estoque suficiente em SABAO EM BARRA"),
                                  QStringLiteral("SABAO EM BARRA não será incluído na Nota.")};
    EXPECT_EQ(vistas, semSabao);
    EXPECT_EQ(pendente, semSabao);
    EXPECT_EQ(recusa,
              QStringList{QStringLiteral("Nada foi carregado do Pedido 000002. Importação cancelada.")});
    EXPECT_EQ(depois, carregado);
    // The nota of what was loaded, the code the edition gives it in RS; then the pending order's.
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT PEDD_IMP, SER_NOTA, CFOP, TOT_NOTA, VL_DESC, NTQUANTID, OBSERV2, "
                                "NOME_CLI FROM VENDDEVO ORDER BY CONTROLE")),
        (QStringList{QStringLiteral("000001|M10|5110|70.135|0|4.5|Nº:000001 Vend:000001 Carga:12    "
                                    "Desconto Promocional: R$0,00|COMERCIAL GAUCHA LTDA"),
                     QStringLiteral("000003|M10|5110|43.925|0|2.5|Nº:000003 Vend:000001 Carga:12    "
                                    "Desconto Promocional: R$0,00|COMERCIAL GAUCHA LTDA")}));
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT CONTROLE, COD_PRODUTO, QUANTIDADE, VL_TOTAL FROM VENDITEM ORDER BY "
                                "CONTROLE, COD_PRODUTO")),
        (QStringList{QStringLiteral("2|000123|2|51.76"), QStringLiteral("2|000654|2.5|18.375"),
                     QStringLiteral("3|000654|1.5|11.025"), QStringLiteral("3|000789|1|32.9")}));
    // Every loaded quantity billed or pending.
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT Pedido, CodigoProd, Complemento, Qtde, Carregado, Emitido, Carga "
                                "FROM ProdPedi ORDER BY 1, 2, 3")),
        (QStringList{
            QStringLiteral("000001|000123|SACO|2|2|S|12"), QStringLiteral("000001|000456|FARDO|3|3|S|12"),
            QStringLiteral("000001|000654|CAIXA A|2|1.5|S|12"),
            QStringLiteral("000001|000654|CAIXA B|2|1|S|12"), QStringLiteral("000001|000789|PECA|1||S|12"),
            // Nothing loaded: untouched.
            QStringLiteral("000002|000123|PACK|2|||12"),
            // The pending order: what was not billed of each row, loaded in its turn.
            QStringLiteral("000003|000456|FARDO|3|3|S|12"),
            QStringLiteral("000003|000654|CAIXA A|0,5|0.5|S|12"),
            QStringLiteral("000003|000654|CAIXA B|1|1|S|12"), QStringLiteral("000003|000789|PECA|1|1|S|12"),
            QStringLiteral("000004|000456|FARDO|3||N|12")}));
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT CODIGO, TIPO, GERADO, EMITIDO, CARGA FROM ACADPEDD ORDER BY 1")),
        (QStringList{QStringLiteral("000001|Pedido|Sim|S|12"), QStringLiteral("000002|Pedido|Não||12"),
                     QStringLiteral("000003|Pedido|Sim|S|12"), QStringLiteral("000004|Pendente|Não|N|12")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT PEDIDO, COD_PRODUTO, QUANTIDADE FROM PEDDITEM WHERE PEDIDO >= "
                                      "'000003' ORDER BY 1, 2")),
              (QStringList{QStringLiteral("000003|000456|3"), QStringLiteral("000003|000654|1.5"),
                           QStringLiteral("000003|000789|1"), QStringLiteral("000004|000456|3")}));
    // Bought 10 rice, 10 oil, 5 cheese; sold 2 rice, 2,5 + 1,5 oil, 1 cheese.
    EXPECT_EQ(consulta(QStringLiteral("SELECT CODIGO, SALDO_ATU FROM ACADPROD ORDER BY 1")),
              (QStringList{QStringLiteral("000123|8"), QStringLiteral("000321|"), QStringLiteral("000456|"),
                           QStringLiteral("000654|6"), QStringLiteral("000789|4")}));
}

// The nota of an imported order issued: "&Imprime " refused by the print module's level (nothing
// numbered, the stored name as it was), the print dialog open when the program is killed, and after a new
// start the nota printed on the page with the customer's code before the name while the stored name
// stays.
TEST_F(NotaQuenorTest, EmissaoComCodigoNoNomeDepoisDeRecusaEQueda) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("pedido"));
    p->clica(QStringLiteral("BitBtn6"));
    ASSERT_TRUE(op->tela(QStringLiteral("TFPedVenda"))) << problemas().join('\n').toStdString();
    QStringList vistas;
    const QString pedido = PedidoDeVenda(*op, QStringLiteral("12"), {kPedido.first()}, vistas);
    Carregamento(*op, pedido, {{QStringLiteral("000123"), QStringLiteral("SACO"), QStringLiteral("2")}});
    sair(*op, QStringLiteral("TFPedVenda"));
    p->clica(QStringLiteral("BitBtn8"));
    op->tela(QStringLiteral("Venda_devolQuenor"));
    ImportaPedido(*op, pedido, vistas);
    sair(*op, QStringLiteral("Venda_devolQuenor"));

    op->etapa = QStringLiteral("emissão recusada");
    NivelDaImpressao(*op, QStringLiteral("6"));
    p->clica(QStringLiteral("BitBtn8"));
    op->tela(QStringLiteral("Venda_devolQuenor"));
    if (AbreNota(*op, 0)) {
        op->clica(QStringLiteral("BBtn_ImpNF"));
        leCaixas(*p, vistas);
    }
    sair(*op, QStringLiteral("Venda_devolQuenor"));
    const QStringList recusada = consulta(QStringLiteral("SELECT NRO_NOTA, NOME_CLI FROM VENDDEVO"));

    op->etapa = QStringLiteral("impressão interrompida");
    NivelDaImpressao(*op, QStringLiteral("1"));
    p->clica(QStringLiteral("BitBtn8"));
    op->tela(QStringLiteral("Venda_devolQuenor"));
    bool aberto = false;
    if (AbreNota(*op, 0)) {
        op->clica(QStringLiteral("BBtn_ImpNF"));
        aberto = DialogoDeImpressao(*op);
        foto(*op, QStringLiteral("quenor-impressao"));
    }
    EXPECT_TRUE(aberto) << problemas().join('\n').toStdString();
    p->mata();
    const QStringList morta = consulta(QStringLiteral("SELECT NRO_NOTA, NOME_CLI FROM VENDDEVO"));

    auto q = inicia(op, QStringLiteral("emissão"));
    q->clica(QStringLiteral("BitBtn8"));
    op->tela(QStringLiteral("Venda_devolQuenor"));
    const QString pdf = raiz() + QStringLiteral("/saidas/pagina.pdf");
    QFile::remove(pdf);
    if (AbreNota(*op, 0)) {
        op->clica(QStringLiteral("BBtn_ImpNF"));
        if (DialogoDeImpressao(*op)) {
            op->clica(QStringLiteral("OK"));
            op->semCaixas(500);
        } else {
            op->nota(QStringLiteral("o diálogo de impressão não abriu"));
        }
    }
    sair(*op, QStringLiteral("Venda_devolQuenor"));
    termina(q, *op);

    ASSERT_TRUE(problemas().isEmpty()) << problemas().join('\n').toStdString();
    EXPECT_EQ(vistas, QStringList{QStringLiteral("Módulo Nível 6. Impossível Acesso com Nível 5")});
    EXPECT_EQ(recusada, QStringList{QStringLiteral("|COMERCIAL GAUCHA LTDA")});
    // Numbered as the print dialog opened; the number kept when printed after the new start.
    EXPECT_EQ(morta, QStringList{QStringLiteral("000001|COMERCIAL GAUCHA LTDA")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT NRO_NOTA, NOME_CLI FROM VENDDEVO")),
              QStringList{QStringLiteral("000001|COMERCIAL GAUCHA LTDA")});
    const QString pagina = textoDoPdf(pdf);
    EXPECT_TRUE(pagina.contains(QStringLiteral("000002-COMERCIAL GAUCHA LTDA"))) << pagina.toStdString();
}

// ---------------------------------------------------------------- Kord, Brisca and Lirna

class NotaBriscaLirnaTest : public NotaDasEdicoesTest {
protected:
    // The fiscal codes `codigos` and the payment type "DINHEIRO" an order carries registered, the Lirna
    // edition chosen, and the program started again on its menu for `etapa`.
    std::unique_ptr<Programa>
    lojaDoLirna(Operador*& op,
                std::initializer_list<std::tuple<const char*, const char*, const char*>> codigos,
                const QString& etapa) {
        auto p = inicia(op, QStringLiteral("cadastros"));
        CadastraCodigos(*op, codigos);
        CadastraTipoDePagamento(*op, QStringLiteral("DINHEIRO"));
        testsupport::EscolheEdicao(*op, QStringLiteral("Grupo Lirna"));
        termina(p, *op);
        return inicia(op, etapa);
    }
};

// The minimum stock of the oil and of the cheese on the product register's "2 Estoque".
void EstoquesMinimos(Operador& op, const QString& oleo, const QString& queijo) {
    op.programa.clica(QStringLiteral("Produtos"));
    if (!op.tela(QStringLiteral("Tcad_produto"))) return;
    for (const auto& [produto, minimo] :
         {std::pair{QStringLiteral("654"), oleo}, {QStringLiteral("789"), queijo}}) {
        op.clica(QStringLiteral("Incluir"));
        op.teclas(produto + QStringLiteral("{Enter}"));
        op.semCaixas(300);
        op.clica(QStringLiteral("Manutenção"));
        op.clica(QStringLiteral("2 Estoque"));
        op.preenche(QStringLiteral("DBEdit_EST_MINIMO"), QStringLiteral("{Shift+End}") + minimo);
        testsupport::Grava(op);
    }
    sair(op, QStringLiteral("Tcad_produto"));
}

struct Edicao {
    QString versoes, tela;
    bool peloMenu = false;   // the Lirna menu's "Vendas/Devoluções." rather than the nota button
    bool observacao3 = true; // an OBSERV3 box after OBSERV2
};

// What a clerk met on one edition's nota.
struct Vista {
    QStringList caixas;       // the boxes of the two items and of the issue
    QStringList precos;       // the unit price each item's price box showed
    QStringList focosDoPreco; // where the cursor was once each item's price was proposed or warned of
    QString focoAoDigitar;    // where the cursor was once the observation was typed
    QString focoDaObservacao; // where Enter in the observation (Tab on Kord's) took the cursor
};

// One item: product, quantity 1, Enter through price and discount; the boxes met and the unit price the
// price box showed once the quantity was taken.
void ItemDaEdicao(Operador& op, Vista& v, const QString& produto) {
    Programa& p = op.programa;
    op.teclas(produto + QStringLiteral("{Enter}"));
    leCaixas(p, v.caixas);
    if (!op.foco(QStringLiteral("DBEdit_quantidade"))) return;
    op.teclas(QStringLiteral("{Home}{Shift+End}1{Enter}"));
    leCaixas(p, v.caixas);
    // Proposed or not, the price waits in its box, warned of or not.
    p.espera([](const QJsonObject& s) {
        const QString foco =
            s.value(QStringLiteral("foco")).toObject().value(QStringLiteral("nome")).toString();
        return foco == QLatin1String("DBEdit_vlrunitario") || foco == QLatin1String("DBEdit_percdesc");
    });
    v.focosDoPreco << p.foco();
    // As the box shows it, "32,9" while the cursor is in it and "32,90" after.
    const QString mostrado = p.texto(QStringLiteral("DBEdit_vlrunitario")).trimmed();
    v.precos << (mostrado.isEmpty()
                     ? QString()
                     : QString::number(
                           QString(mostrado).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 'f', 2)
                           .replace(QLatin1Char('.'), QLatin1Char(',')));
    if (p.foco() == QLatin1String("DBEdit_vlrunitario")) op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_percdesc"))) return;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_vlrdesconto"))) return;
    op.teclas(QStringLiteral("{Enter}"));
    leCaixas(p, v.caixas);
    op.foco(QStringLiteral("Edit_Produto"));
}

// On the edition's list: "Nota Fiscal" of series 1 for customer 2 under 5110, the observation typed and
// left (Enter on the editions without OBSERV3, Tab out of Kord's two lines; where the cursor was once it
// was typed and where the key took it are noted), down to the products.
bool CabecalhoDaEdicao(Operador& op, const Edicao& e, const QString& observacao, Vista& v) {
    Programa& p = op.programa;
    op.clica(QStringLiteral("RG_Processo/Nota Fiscal"));
    op.clica(QStringLiteral("bbtn_incluir"));
    if (!op.foco(QStringLiteral("MEdit_dtnota"))) return false;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("MEdit_serie"))) return false;
    op.teclas(QStringLiteral("{Home}{Shift+End}1{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_cliente"))) return false;
    op.teclas(QStringLiteral("2{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_nomecli"))) return false;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_vendedor"))) return false;
    op.teclas(QStringLiteral("1{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_cfop"))) return false;
    op.teclas(QStringLiteral("5110{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_formapagto"))) return false;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_CtaCx"))) return false;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_dtsaida"))) return false;
    op.teclas(QStringLiteral("{Enter}{Enter}1{Enter}{Enter}{Enter}S{Enter}{Enter}{Enter}{Enter}{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_obser"))) return false;
    op.teclas(observacao);
    v.focoAoDigitar = p.foco();
    op.teclas(e.observacao3 ? QStringLiteral("{Tab}") : QStringLiteral("{Enter}"));
    op.semCaixas(300);
    v.focoDaObservacao = p.foco();
    if (v.focoDaObservacao == QLatin1String("DBEdit16")) op.teclas(QStringLiteral("{Tab}"));
    if (!op.foco(QStringLiteral("wwDBLCD_transp"))) return false;
    op.teclas(QStringLiteral("{Enter}{Enter}"));
    return op.foco(QStringLiteral("Edit_Produto"));
}

// "&Grava", back on the list.
void GravaNota(Operador& op) {
    op.clica(QStringLiteral("bbtn_grava"));
    op.foco(QStringLiteral("bbtn_incluir"));
}

// "&Imprime " on the last nota of the list: the boxes it met, and when its dialog opened, its picture and
// "&OK" (the nota to the page).
void EmiteDaEdicao(Operador& op, Vista& v, const QString& nomeDaFoto) {
    Programa& p = op.programa;
    const int linhas = int(p.grade(QStringLiteral("wwDBGrid1")).size());
    if (!AbreNota(op, linhas - 1)) return;
    op.clica(QStringLiteral("BBtn_ImpNF"));
    if (DialogoDeImpressao(op)) {
        foto(op, nomeDaFoto);
        op.clica(QStringLiteral("OK"));
        op.semCaixas(500);
        op.clica(QStringLiteral("Acesso"));
        op.semCaixas(300);
    } else {
        // Refused: the nota, opened for changes, recorded as it was.
        leCaixas(p, v.caixas);
        GravaNota(op);
    }
}

// On one edition's screen, opened as its clerks open it: the minimum-stock cases typed on a nota that is
// then recorded and deleted (its items left without the price a clerk would type), then a nota of a sack
// of rice with the observation, recorded and issued.
Vista NotasDaEdicao(Operador& op, const Edicao& e, const QString& observacao, const QString& nomeDaFoto) {
    Programa& p = op.programa;
    Vista v;
    if (e.peloMenu)
        p.menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções.")});
    else
        p.clica(QStringLiteral("BitBtn8"));
    if (!op.tela(e.tela) || !op.foco(QStringLiteral("bbtn_incluir"))) return v;
    foto(op, nomeDaFoto + QStringLiteral("-lista"));
    if (CabecalhoDaEdicao(op, e, {}, v)) {
        ItemDaEdicao(op, v, QStringLiteral("654"));
        ItemDaEdicao(op, v, QStringLiteral("789"));
        foto(op, nomeDaFoto + QStringLiteral("-estoque-minimo"));
        GravaNota(op);
        op.clica(QStringLiteral("Manutenção"));
        op.foco(QStringLiteral("wwDBLCD_cliente"));
        op.clica(QStringLiteral("bbtn_exclui"));
        op.caixa(QStringLiteral("Confirma Exclusão da Nota Fiscal ?"), QStringLiteral("Sim"));
        op.semCaixas(500);
        op.clica(QStringLiteral("Acesso"));
        op.semCaixas(300);
    }
    Vista venda;
    if (CabecalhoDaEdicao(op, e, observacao, venda)) {
        v.focoDaObservacao = venda.focoDaObservacao;
        op.clica(QStringLiteral("2 Dados Complementares"));
        foto(op, nomeDaFoto + QStringLiteral("-complementares"));
        op.clica(QStringLiteral("3 Produtos"));
        op.foco(QStringLiteral("Edit_Produto"));
        ItemDaEdicao(op, venda, QStringLiteral("123"));
        foto(op, nomeDaFoto + QStringLiteral("-produtos"));
        GravaNota(op);
    }
    v.caixas << venda.caixas;
    return v;
}

// One nota of each edition, as a table beside the Kord screen: the minimum stock (the oil's balance equal
// to its minimum, the cheese's one below) warns on Kord and the price is proposed, warns on Brisca with no
// price, and on Lirna warns of the cheese alone; a 160-character observation kept whole on Brisca and
// Lirna, Enter after it going to the carrier; the "Desconto: " line on Kord's issue alone; Lirna's issue
// refused by the print module's level with nothing numbered, then issued; each edition's print dialog.
TEST_F(NotaBriscaLirnaTest, DiferencasDasEdicoesComoOBalconistaDigita) {
    const QString observacao = QString(100, QLatin1Char('A')) + QString(60, QLatin1Char('B'));
    const QString minimo = QStringLiteral("Produto Atingiu Estoque Mínimo");
    const Edicao kord{QStringLiteral("Kord"), QStringLiteral("Venda_devolKord")};
    const Edicao brisca{QStringLiteral("Brisca"), QStringLiteral("Venda_devolBrisca"), false, false};
    const Edicao lirna{QStringLiteral("Grupo Lirna"), QStringLiteral("Venda_devolLirna"), true, false};
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("Kord"));
    // Oil 10 and cheese 5 in stock.
    EstoquesMinimos(*op, QStringLiteral("10"), QStringLiteral("6"));
    testsupport::EscolheEdicao(*op, kord.versoes);
    Vista vKord = NotasDaEdicao(*op, kord, QStringLiteral("ENTREGA NO BALCAO"), QStringLiteral("kord"));
    EmiteDaEdicao(*op, vKord, QStringLiteral("kord-impressao"));
    sair(*op, kord.tela);

    op->etapa = QStringLiteral("Brisca");
    testsupport::EscolheEdicao(*op, brisca.versoes);
    Vista vBrisca = NotasDaEdicao(*op, brisca, observacao, QStringLiteral("brisca"));
    EmiteDaEdicao(*op, vBrisca, QStringLiteral("brisca-impressao"));
    sair(*op, brisca.tela);

    op->etapa = QStringLiteral("Lirna");
    testsupport::EscolheEdicao(*op, lirna.versoes);
    termina(p, *op);
    // The Lirna menu is the main window's after a new start.
    auto q = inicia(op, QStringLiteral("Lirna"));
    NivelDaImpressao(*op, QStringLiteral("6"));
    Vista vLirna = NotasDaEdicao(*op, lirna, observacao, QStringLiteral("lirna"));
    EmiteDaEdicao(*op, vLirna, QStringLiteral("lirna-impressao"));
    sair(*op, lirna.tela);
    const QStringList recusada = consulta(QStringLiteral("SELECT NRO_NOTA FROM VENDDEVO ORDER BY CONTROLE"));
    NivelDaImpressao(*op, QStringLiteral("1"));
    q->menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções.")});
    if (op->tela(lirna.tela)) EmiteDaEdicao(*op, vLirna, QStringLiteral("lirna-impressao"));
    sair(*op, lirna.tela);
    termina(q, *op);

    ASSERT_TRUE(problemas().isEmpty()) << problemas().join('\n').toStdString();
    EXPECT_EQ(vKord.caixas, (QStringList{minimo, minimo}));
    EXPECT_EQ(vKord.precos, (QStringList{QStringLiteral("7,35"), QStringLiteral("32,90")}));
    EXPECT_EQ(vBrisca.caixas, (QStringList{minimo, minimo}));
    EXPECT_EQ(vBrisca.precos, (QStringList{QString(), QString()}));
    EXPECT_EQ(vBrisca.focoDaObservacao, QStringLiteral("wwDBLCD_transp"));
    EXPECT_EQ(vLirna.caixas,
              (QStringList{minimo, QStringLiteral("Módulo Nível 6. Impossível Acesso com Nível 5")}));
    EXPECT_EQ(vLirna.precos, (QStringList{QStringLiteral("7,35"), QString()}));
    EXPECT_EQ(vLirna.focoDaObservacao, QStringLiteral("wwDBLCD_transp"));
    // After the warning, and after a price proposed, the cursor waits on the price.
    const QStringList noPreco(2, QStringLiteral("DBEdit_vlrunitario"));
    EXPECT_EQ(vKord.focosDoPreco, noPreco);
    EXPECT_EQ(vBrisca.focosDoPreco, noPreco);
    EXPECT_EQ(vLirna.focosDoPreco, noPreco);
    EXPECT_EQ(recusada, (QStringList{QStringLiteral("000001"), QStringLiteral("000002"), QString()}));
    // The deleted notas are gone; each sale of a sack of rice numbered at its issue.
    EXPECT_EQ(consulta(QStringLiteral("SELECT NRO_NOTA, TOT_NOTA, OBSERV2, OBSERV3 FROM VENDDEVO ORDER BY "
                                      "CONTROLE")),
              (QStringList{QStringLiteral("000001|25.88|ENTREGA NO BALCAO|Desconto: 0,00"),
                           QStringLiteral("000002|25.88|") + observacao + QStringLiteral("|"),
                           QStringLiteral("000003|25.88|") + observacao + QStringLiteral("|")}));
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT CODIGO, SALDO_ATU FROM ACADPROD WHERE CODIGO IN ('000123', "
                                "'000654', '000789') ORDER BY 1")),
        (QStringList{QStringLiteral("000123|7"), QStringLiteral("000654|10"), QStringLiteral("000789|5")}));
}

// Customer 2's concept, chosen from the concepts registered, and general observation; the register asks
// for the customer's place first.
void ConceitoDoCliente(Operador& op, const QString& conceito, const QString& observacao) {
    op.programa.menu(
        {QStringLiteral("Cadastros"), QStringLiteral("Referenciais"), QStringLiteral("Praça de Clientes")});
    if (op.tela(QStringLiteral("TCad_praca")) &&
        testsupport::Incluir(op, QStringLiteral("1"), QStringLiteral("DBEdit_NOME"))) {
        op.teclas(QStringLiteral("CENTRO"));
        testsupport::Grava(op);
    }
    sair(op, QStringLiteral("TCad_praca"));
    op.programa.menu({QStringLiteral("Cadastros"), QStringLiteral("Conceitos")});
    if (op.tela(QStringLiteral("TFConceito"))) {
        op.clica(QStringLiteral("Bbtn_incluir"));
        if (op.foco(QStringLiteral("DBEdit_texto"))) {
            op.teclas(conceito + QStringLiteral("{Enter}"));
            op.clica(QStringLiteral("Bbtn_grava"));
            op.foco(QStringLiteral("Bbtn_incluir"));
        }
    }
    sair(op, QStringLiteral("TFConceito"));
    op.programa.clica(QStringLiteral("Clientes"));
    if (op.tela(QStringLiteral("TCad_Clientes"))) {
        // The code of a customer registered finds it on the list.
        op.clica(QStringLiteral("Incluir"));
        op.teclas(QStringLiteral("2{Enter}"));
        op.semCaixas(300);
        op.clica(QStringLiteral("Manutenção"));
        op.preenche(QStringLiteral("DBEdit_PRACA"), QStringLiteral("{Shift+End}000001{Tab}"));
        op.semCaixas(300);
        op.clica(QStringLiteral("4 Referências"));
        op.clica(QStringLiteral("DBComboBox_COMPLEMENTO"));
        op.programa.espera([](const QJsonObject& s) { return s.contains(QStringLiteral("popup")); });
        op.clica(conceito);
        op.preenche(QStringLiteral("DBMemo_OBS_GERAL"), observacao);
        testsupport::Grava(op);
    }
    sair(op, QStringLiteral("TCad_Clientes"));
}

// "Contra Nota" of series 1 for supplier 1 (registered without a state) under 2102, recorded as it stands.
void ContraNotaDoFornecedor(Operador& op) {
    op.clica(QStringLiteral("RG_Processo/Contra Nota"));
    op.clica(QStringLiteral("bbtn_incluir"));
    if (!op.foco(QStringLiteral("MEdit_dtnota"))) return;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("MEdit_serie"))) return;
    op.teclas(QStringLiteral("{Home}{Shift+End}1{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_cliente"))) return;
    op.clica(QStringLiteral("DBRG_CliForn/Fornecedor"));
    op.clica(QStringLiteral("wwDBLCD_cliente"));
    op.teclas(QStringLiteral("1{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_vendedor"))) return;
    op.teclas(QStringLiteral("1{Enter}2102{Enter}"));
    if (op.foco(QStringLiteral("wwDBLCD_formapagto"))) GravaNota(op);
}

// The customer's concept panel and general observation as the screen shows them: "visible|concept|obs".
QString ConceitoNaTela(Programa& p) {
    const bool visivel = p.widget(QStringLiteral("PanelConceito")).value(QStringLiteral("visivel")).toBool();
    const QString linha = QStringList{visivel ? QStringLiteral("visível") : QStringLiteral("oculto"),
                                      visivel ? p.texto(QStringLiteral("DBEdit8")).trimmed() : QString(),
                                      p.texto(QStringLiteral("DBEdit15")).trimmed()}
                              .join(QLatin1Char('|'));
    p.erros(); // a hidden panel is not found
    return linha;
}

// The observation typed on each edition, as a table: Kord's first line is as wide as the nota layout has it
// (the generated layout leaves the field's own 160) and the cursor jumps to the second line at 81
// characters; Brisca and Lirna keep one line of 160 wherever the cursor is, the 161st character refused.
// Then, through a supplier's contra nota, the customer's concept: Kord hides its panel there, Lirna keeps
// it, and neither shows a customer's concept or observation for the supplier.
TEST_F(NotaBriscaLirnaTest, ObservacoesEConceitoDasEdicoes) {
    const QString k80(80, QLatin1Char('K'));
    const QString k81 = k80 + QLatin1Char('L');
    const QString b161 = QString(160, QLatin1Char('B')) + QLatin1Char('X');
    const Edicao kord{QStringLiteral("Kord"), QStringLiteral("Venda_devolKord")};
    const Edicao brisca{QStringLiteral("Brisca"), QStringLiteral("Venda_devolBrisca"), false, false};
    const Edicao lirna{QStringLiteral("Grupo Lirna"), QStringLiteral("Venda_devolLirna"), true, false};
    const struct {
        const Edicao* edicao;
        QString digitado, focoAoDigitar, observ2;
    } casos[] = {
        {&kord, k80, QStringLiteral("DBEdit_obser"), k80},
        {&kord, k81, QStringLiteral("DBEdit16"), k81},
        {&brisca, k81, QStringLiteral("DBEdit_obser"), k81},
        {&brisca, b161, QStringLiteral("DBEdit_obser"), b161.left(160)},
        {&lirna, k81, QStringLiteral("DBEdit_obser"), k81},
        {&lirna, b161, QStringLiteral("DBEdit_obser"), b161.left(160)},
    };
    const QString cliente = QStringLiteral("visível|BOM PAGADOR|ENTREGA SO DE MANHA");
    const struct {
        const Edicao* edicao;
        QStringList conceito; // the customer's nota, the contra nota after it, back to the customer's
    } conceitos[] = {
        {&kord, {cliente, QStringLiteral("oculto||"), cliente}},
        {&lirna, {cliente, QStringLiteral("visível||"), cliente}},
    };

    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("cliente"));
    ConceitoDoCliente(*op, QStringLiteral("BOM PAGADOR"), QStringLiteral("ENTREGA SO DE MANHA"));
    QMap<const Edicao*, QStringList> focos, vistos;
    for (const Edicao* e : {&kord, &brisca, &lirna}) {
        op->etapa = e->versoes;
        testsupport::EscolheEdicao(*op, e->versoes);
        if (e->peloMenu) {
            // The Lirna menu is the main window's after a new start.
            termina(p, *op);
            p = inicia(op, e->versoes);
            p->menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções.")});
        } else {
            p->clica(QStringLiteral("BitBtn8"));
        }
        if (!op->tela(e->tela) || !op->foco(QStringLiteral("bbtn_incluir"))) continue;
        for (const auto& c : casos) {
            if (c.edicao != e) continue;
            Vista v;
            if (CabecalhoDaEdicao(*op, *e, c.digitado, v)) GravaNota(*op);
            focos[e] << v.focoAoDigitar;
        }
        for (const auto& c : conceitos) {
            if (c.edicao != e) continue;
            ContraNotaDoFornecedor(*op);
            // The last customer's nota, then the contra nota after it, and back.
            const int linhas = int(p->grade(QStringLiteral("wwDBGrid1")).size());
            if (!AbreNota(*op, linhas - 2)) continue;
            vistos[e] << ConceitoNaTela(*p);
            foto(*op, e->versoes + QStringLiteral("-conceito-cliente"));
            op->clica(QStringLiteral("nbNext"));
            op->semCaixas(300);
            vistos[e] << ConceitoNaTela(*p);
            foto(*op, e->versoes + QStringLiteral("-conceito-contra-nota"));
            op->clica(QStringLiteral("nbPrior"));
            op->semCaixas(300);
            vistos[e] << ConceitoNaTela(*p);
            op->clica(QStringLiteral("bbtn_grava"));
            op->foco(QStringLiteral("bbtn_incluir"));
        }
        sair(*op, e->tela);
    }
    termina(p, *op);

    ASSERT_TRUE(problemas().isEmpty()) << problemas().join('\n').toStdString();
    QMap<const Edicao*, QStringList> focosEsperados;
    QStringList observacoes;
    for (const auto& c : casos) {
        focosEsperados[c.edicao] << c.focoAoDigitar;
        observacoes << c.observ2 + QStringLiteral("|");
    }
    for (const Edicao* e : {&kord, &brisca, &lirna})
        EXPECT_EQ(focos[e], focosEsperados[e]) << e->versoes.toStdString();
    for (const auto& c : conceitos)
        EXPECT_EQ(vistos[c.edicao], c.conceito) << c.edicao->versoes.toStdString();
    // The customer's notas in the order typed, the contra notas among them; OBSERV3 left empty.
    EXPECT_EQ(consulta(QStringLiteral("SELECT OBSERV2, OBSERV3 FROM VENDDEVO WHERE CLI_FORN = 'Cliente' "
                                      "ORDER BY CONTROLE")),
              observacoes);
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT TIPO_NOTA, COD_CLIENTE FROM VENDDEVO WHERE CLI_FORN = 'Fornec'")),
        QStringList(2, QStringLiteral("Contra Nota|000001")));
}

// On the Lirna menu's "Pedidos/Ordem Serviço": a new order paid "DINHEIRO" by customer `cliente` (who has
// no CPF/CNPJ) to seller 1, the lines (product, quantity) typed with the price offered and no discount, the
// payment form `forma` when given, then, with `desconto`, Enter on the empty product to the order's discount:
// a percent ("3%") typed in its percent, an amount typed in its amount with the percent left empty; "&Grava"
// (the screen pictured first as `nomeDaFoto`).
void PedidoDoLirna(Operador& op, const QString& cliente, const QList<std::pair<QString, QString>>& linhas,
                   const QString& forma = {}, const QString& desconto = {}, const QString& nomeDaFoto = {}) {
    op.programa.menu({QStringLiteral("Movimentação"), QStringLiteral("Pedidos/Ordem Serviço")});
    if (!op.tela(QStringLiteral("TPedd_OS"))) return;
    op.clica(QStringLiteral("Bbtn_incluir"));
    op.preenche(QStringLiteral("wwDBLCD_tipopagto"), QStringLiteral("DINHEIRO{Tab}"));
    op.preenche(QStringLiteral("cliente"), cliente + QStringLiteral("{Tab}"));
    op.caixa(QStringLiteral("Cliente Sem CPF/CNPJ"));
    if (op.foco(QStringLiteral("wwDBLCD_vendedor"))) op.teclas(QStringLiteral("1{Tab}"));
    // The seller takes the cursor to the product: the payment form is clicked into.
    if (!forma.isEmpty()) op.preenche(QStringLiteral("wwDBLCD_formapagto"), forma + QStringLiteral("{Tab}"));
    op.clica(QStringLiteral("Edit_Produto"));
    for (const auto& [produto, quantidade] : linhas) {
        if (!op.foco(QStringLiteral("Edit_Produto"))) break;
        op.teclas(produto + QStringLiteral("{Enter}{Enter}") + quantidade +
                  QStringLiteral("{Enter}{Enter}0{Enter}"));
        op.semCaixas(300);
    }
    if (!desconto.isEmpty()) {
        if (op.foco(QStringLiteral("Edit_Produto"))) op.teclas(QStringLiteral("{Enter}"));
        if (desconto.endsWith(QLatin1Char('%'))) {
            if (op.foco(QStringLiteral("DBEdit_descperc")))
                op.teclas(desconto.chopped(1) + QStringLiteral("{Tab}"));
        } else {
            if (op.foco(QStringLiteral("DBEdit_descperc"))) op.teclas(QStringLiteral("{Tab}"));
            if (op.foco(QStringLiteral("DBEdit_descvlr"))) op.teclas(desconto + QStringLiteral("{Tab}"));
        }
        op.semCaixas(300);
    }
    if (!nomeDaFoto.isEmpty()) foto(op, nomeDaFoto);
    op.clica(QStringLiteral("Bbtn_grava"));
    op.semCaixas(500);
    sair(op, QStringLiteral("TPedd_OS"));
}

// Lirna's import of an order of customer 1, of another state (SC): the edition proposes "5.12.0", which
// stops at "Código Fiscal Inválido para este Cliente" writing nothing, until a code of the 6 group is typed
// and the series left again; the nota leaves out the order's percentages, observation, volumes and item
// descriptions.
TEST_F(NotaBriscaLirnaTest, ImportacaoDoLirnaParaOutroEstado) {
    Operador* op = nullptr;
    // The code Lirna proposes, registered (a sale within the state), and one for another state.
    auto p = lojaDoLirna(
        op, {{"5120", "VENDA NO ESTADO", "Saída"}, {"6102", "VENDA PARA FORA DO ESTADO", "Saída"}},
        QStringLiteral("pedido"));
    PedidoDoLirna(*op, QStringLiteral("1"), {{QStringLiteral("123"), QStringLiteral("2")}});
    op->etapa = QStringLiteral("importação");
    QStringList vistas;
    QString proposto;
    QStringList antes;
    p->menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções.")});
    if (op->tela(QStringLiteral("Venda_devolLirna"))) {
        op->clica(QStringLiteral("RG_Processo/Importação Pedido/O.S."));
        op->clica(QStringLiteral("bbtn_incluir"));
        if (op->foco(QStringLiteral("Edit_Pedd"))) {
            op->teclas(QStringLiteral("P00001{Enter}"));
            leCaixas(*p, vistas);
            proposto = p->texto(QStringLiteral("Edit_cfop"));
            antes = consulta(QStringLiteral("SELECT COUNT(*) FROM VENDDEVO"));
            op->clica(QStringLiteral("Edit_cfop"));
            op->teclas(QStringLiteral("{Home}{Shift+End}6102{Enter}"));
            leCaixas(*p, vistas);
            op->clica(QStringLiteral("MEdit_serie"));
            op->teclas(QStringLiteral("{Enter}"));
            leCaixas(*p, vistas);
            if (op->foco(QStringLiteral("wwDBLCD_cliente"))) {
                foto(*op, QStringLiteral("lirna-pedido-na-nota"));
                GravaNota(*op);
            }
        }
        sair(*op, QStringLiteral("Venda_devolLirna"));
    }
    termina(p, *op);

    ASSERT_TRUE(problemas().isEmpty()) << problemas().join('\n').toStdString();
    EXPECT_EQ(proposto, QStringLiteral("5.12.0"));
    EXPECT_EQ(vistas, QStringList{QStringLiteral("Código Fiscal Inválido para este Cliente")});
    EXPECT_EQ(antes, QStringList{QStringLiteral("0")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT PEDD_IMP, CFOP, PERC_DESC, PERC_ACRE, OBSERV2, NTQUANTID FROM "
                                      "VENDDEVO")),
              QStringList{QStringLiteral("P00001|6102||||")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT COD_PRODUTO, QUANTIDADE, DESPROD FROM VENDITEM")),
              QStringList{QStringLiteral("000123|2|")});
}

// On the Lirna menu's "Vendas/Devoluções.": order P00001 imported into a nota, recorded (`gravada` runs
// then), and issued to the page; the boxes met read into `vistas`.
void PedidoNaNotaDoLirna(Operador& op, QStringList& vistas, const QString& nomeDaFoto,
                         const std::function<void()>& gravada = {}) {
    Programa& p = op.programa;
    p.menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções.")});
    if (!op.tela(QStringLiteral("Venda_devolLirna"))) return;
    op.clica(QStringLiteral("RG_Processo/Importação Pedido/O.S."));
    op.clica(QStringLiteral("bbtn_incluir"));
    if (op.foco(QStringLiteral("Edit_Pedd"))) {
        op.teclas(QStringLiteral("P00001{Enter}"));
        leCaixas(p, vistas);
        if (op.foco(QStringLiteral("wwDBLCD_cliente"))) {
            foto(op, nomeDaFoto + QStringLiteral("-na-nota"));
            GravaNota(op);
        }
    }
    if (gravada) gravada();
    Vista v;
    EmiteDaEdicao(op, v, nomeDaFoto + QStringLiteral("-impresso"));
    vistas << v.caixas;
    sair(op, QStringLiteral("Venda_devolLirna"));
}

// Lirna's import of an order of two sacks of rice (51,76) with 1,76 off the order, typed in the order's
// discount amount: the nota keeps the order's discount and bills 50,00, recorded and issued without its
// total moving, so the tables and the printed nota agree; the books agree with their documents.
TEST_F(NotaBriscaLirnaTest, PedidoComDescontoNoLirnaMantemOTotal) {
    Operador* op = nullptr;
    auto p = lojaDoLirna(op, {{"5120", "VENDA NO ESTADO", "Saída"}}, QStringLiteral("pedido com desconto"));
    PedidoDoLirna(*op, QStringLiteral("2"), {{QStringLiteral("123"), QStringLiteral("2")}}, {},
                  QStringLiteral("1,76"), QStringLiteral("lirna-pedido-com-desconto"));
    const QStringList pedido = consulta(QStringLiteral("SELECT VL_DESC, VLR_TOTAL FROM ACADPEDD"));
    op->etapa = QStringLiteral("importação");
    QStringList vistas;
    QStringList importada;
    const QString pdf = raiz() + QStringLiteral("/saidas/pagina.pdf");
    QFile::remove(pdf);
    PedidoNaNotaDoLirna(*op, vistas, QStringLiteral("lirna-pedido-com-desconto"), [&] {
        importada = consulta(QStringLiteral("SELECT VL_DESC, TOT_NOTA FROM VENDDEVO"));
    });
    termina(p, *op);

    QStringList tudo = problemas();
    EXPECT_EQ(pedido, QStringList{QStringLiteral("1.76|50")});
    EXPECT_TRUE(vistas.isEmpty()) << vistas.join('\n').toStdString();
    EXPECT_EQ(importada, QStringList{QStringLiteral("1.76|50")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT NRO_NOTA, VL_DESC, TOT_NOTA FROM VENDDEVO")),
              QStringList{QStringLiteral("000001|1.76|50")});
    const QString pagina = textoDoPdf(pdf);
    EXPECT_TRUE(pagina.contains(QStringLiteral("50,00"))) << pagina.toStdString();
    tudo << conferencia::ConfereLivros(raiz());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// Lirna's import of an order of ten sacks of rice and four bottles of oil (288,20) with 4,70 off, on the
// payment form in three terms (0, 30 and 60 days) typed on the order: the order, its installments, the
// nota's total and receivables and the printed nota all say 283,50, recorded and issued; the books agree
// with their documents.
TEST_F(NotaBriscaLirnaTest, PedidoAPrazoComDescontoNoLirnaMantemOTotal) {
    Operador* op = nullptr;
    auto p = lojaDoLirna(op, {{"5120", "VENDA NO ESTADO", "Saída"}}, QStringLiteral("pedido a prazo"));
    PedidoDoLirna(
        *op, QStringLiteral("2"),
        {{QStringLiteral("123"), QStringLiteral("10")}, {QStringLiteral("654"), QStringLiteral("4")}},
        QStringLiteral("3"), QStringLiteral("4,70"), QStringLiteral("lirna-pedido-a-prazo"));
    const QStringList pedido =
        consulta(QStringLiteral("SELECT FORM_PAGTO, VL_DESC, VLR_TOTAL FROM ACADPEDD"));
    const QStringList parcelas = consulta(QStringLiteral("SELECT SUM(Valor) FROM Parcelas"));
    op->etapa = QStringLiteral("importação");
    QStringList vistas;
    const QString pdf = raiz() + QStringLiteral("/saidas/pagina.pdf");
    QFile::remove(pdf);
    PedidoNaNotaDoLirna(*op, vistas, QStringLiteral("lirna-pedido-a-prazo"));
    termina(p, *op);

    QStringList tudo = problemas();
    EXPECT_TRUE(vistas.isEmpty()) << vistas.join('\n').toStdString();
    EXPECT_EQ(pedido, QStringList{QStringLiteral("000003|4.7|283.5")});
    EXPECT_EQ(parcelas, QStringList{QStringLiteral("283.5")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT NRO_NOTA, FPAGTO, VL_DESC, TOT_NOTA FROM VENDDEVO")),
              QStringList{QStringLiteral("000001|000003|4.7|283.5")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*), SUM(VALOR) FROM CTARECEB")),
              QStringList{QStringLiteral("3|283.5")});
    const QString pagina = textoDoPdf(pdf);
    EXPECT_TRUE(pagina.contains(QStringLiteral("283,50"))) << pagina.toStdString();
    tudo << conferencia::ConfereLivros(raiz());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// A discount of 3 % typed on a Lirna order of 288,20: the order keeps its discount and total in cents (8,65
// and 279,55, not 8,646 and 279,554), and the nota made of it likewise; the books agree with their documents.
TEST_F(NotaBriscaLirnaTest, DescontoPercentualDoPedidoEmCentavos) {
    Operador* op = nullptr;
    auto p = lojaDoLirna(op, {{"5120", "VENDA NO ESTADO", "Saída"}}, QStringLiteral("pedido com 3 %"));
    PedidoDoLirna(
        *op, QStringLiteral("2"),
        {{QStringLiteral("123"), QStringLiteral("10")}, {QStringLiteral("654"), QStringLiteral("4")}}, {},
        QStringLiteral("3%"), QStringLiteral("lirna-pedido-percentual"));
    const QStringList pedido = consulta(QStringLiteral("SELECT PER_DESC, VL_DESC, VLR_TOTAL FROM ACADPEDD"));
    op->etapa = QStringLiteral("importação");
    QStringList vistas;
    PedidoNaNotaDoLirna(*op, vistas, QStringLiteral("lirna-pedido-percentual"));
    termina(p, *op);

    QStringList tudo = problemas();
    EXPECT_TRUE(vistas.isEmpty()) << vistas.join('\n').toStdString();
    EXPECT_EQ(pedido, QStringList{QStringLiteral("3|8.65|279.55")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT NRO_NOTA, VL_DESC, TOT_NOTA FROM VENDDEVO")),
              QStringList{QStringLiteral("000001|8.65|279.55")});
    tudo << conferencia::ConfereLivros(raiz());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// ---------------------------------------------------------------- coupons made notas

class CupomNaNotaTest : public NotaDasEdicoesTest {};

// A coupon of rice and oil with the oil cancelled on the printer, closed: its number.
QString CupomComItemCancelado(testsupport::Balcao& balcao) {
    if (!balcao.abreCupom()) return {};
    const QString cupom = balcao.cupomNaTela().right(6);
    balcao.item(QStringLiteral("123"), QStringLiteral("1"));
    balcao.item(QStringLiteral("654"), QStringLiteral("1"));
    balcao.cancelaItem(2);
    balcao.fecha({});
    return cupom;
}

// On a nota screen open on its list: the nota of row `linha` opened and the navigator taken `passos` rows
// on ("nbLast" for the last), onto a coupon, then "&Imprime ". The boxes met read into `vistas`; true when
// the print went on (the edition's dialog answered "OK", the standard's preview printed).
bool ImprimeCupomPeloNavegador(Operador& op, int linha, const QString& botao, QStringList& vistas,
                               const QString& nomeDaFoto) {
    Programa& p = op.programa;
    if (!AbreNota(op, linha)) return false;
    op.clica(botao);
    op.semCaixas(300);
    op.clica(QStringLiteral("BBtn_ImpNF"));
    // A refusal, the edition's dialog or the text printer's preview.
    if (p.espera([](const QJsonObject& s) { return s.contains(QStringLiteral("modal")); }, 8000) &&
        p.estado().value(QStringLiteral("modal")).toObject().value(QStringLiteral("classe")).toString() ==
            QLatin1String("QMessageBox")) {
        foto(op, nomeDaFoto);
        leCaixas(p, vistas);
        return false;
    }
    bool impresso = false;
    if (p.widget(QStringLiteral("RichEdit1")).value(QStringLiteral("visivel")).toBool()) {
        foto(op, nomeDaFoto);
        op.clica(QStringLiteral("SpeedButton5"));
        QStringList saida; // the text printer's output, a file on a new shop
        leCaixas(p, saida);
        op.clica(QStringLiteral("SpeedButton8"));
        impresso = true;
    } else if (DialogoDeImpressao(op)) {
        foto(op, nomeDaFoto);
        op.clica(QStringLiteral("OK"));
        op.semCaixas(500);
        impresso = true;
    }
    p.erros(); // the preview's editor is not there on the editions
    op.clica(QStringLiteral("Acesso"));
    op.semCaixas(300);
    return impresso;
}

// Coupons sold on the counter, each with an item cancelled on the printer, and a coupon cancelled whole,
// made notas on the standard screen (through the counter's "Nota": its list offers no cancelled coupon) and
// on each edition's screen (the navigator onto the coupon, "&Imprime "): each nota bills the rice alone, in
// its items, totals and printout; the cancelled coupon is refused everywhere and stays as the counter left
// it; the coupon's own cash movement keeps its document; the books agree with their documents.
TEST_F(CupomNaNotaTest, CupomComItemCanceladoViraNotaECupomCanceladoERecusado) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("impressora"));
    testsupport::EscolheImpressora(*op, QStringLiteral("Bematech"));
    // The products' tax rows, and the printer's rates, are those of the state the shop was registered in.
    op->programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    if (op->foco(QStringLiteral("RAZAO_SOCIAL"))) {
        op->preenche(QStringLiteral("UF"), QStringLiteral("{Shift+End}SC"));
        op->clica(QStringLiteral("Grava"));
        op->clica(QStringLiteral("Sair"));
        op->semCaixas();
    }
    termina(p, *op);
    p = inicia(op, QStringLiteral("balcão"));
    testsupport::Balcao balcao(*op);
    QStringList cupons;
    QString cancelado;
    if (balcao.abreTela()) {
        for (int i = 0; i < 5; ++i)
            cupons << CupomComItemCancelado(balcao);
        if (balcao.abreCupom()) {
            cancelado = balcao.cupomNaTela().right(6);
            balcao.item(QStringLiteral("789"), QStringLiteral("1"));
            balcao.cancelaVenda();
        }
    }
    const QStringList caixaDosCupons =
        consulta(QStringLiteral("SELECT DOCUMENTO, VALOR FROM TBLCAIXA ORDER BY CTRL_LCTS"));

    // The standard screen, from the counter's "Nota" and its list of coupons.
    op->etapa = QStringLiteral("nota do balcão");
    QList<QStringList> lista;
    QStringList vistas;
    op->clica(QStringLiteral("CBEscolha"));
    if (p->espera([](const QJsonObject& s) { return s.contains(QStringLiteral("popup")); }))
        op->clica(QStringLiteral("Nota Fiscal"));
    op->clica(QStringLiteral("btnota"));
    if (abriu(*op, QStringLiteral("FBuscaCupom"))) {
        lista = p->grade(QStringLiteral("wwDBGrid1"));
        foto(*op, QStringLiteral("cupons-para-nota"));
        int linha = -1;
        for (int i = 0; i < lista.size(); ++i)
            if (lista[i].value(0).trimmed() == cupons.value(0)) linha = i;
        if (linha >= 0) p->clicaCelula(QStringLiteral("wwDBGrid1"), linha, 0);
        op->clica(QStringLiteral("OK"));
    }
    if (op->tela(QStringLiteral("TVenda_devol")) && op->foco(QStringLiteral("wwDBLCD_cliente"))) {
        foto(*op, QStringLiteral("cupom-na-nota"));
        GravaNota(*op);
        // The nota of the coupon, then the cancelled coupon, the last of the list.
        ImprimeCupomPeloNavegador(*op, 0, QStringLiteral("nbFirst"), vistas, QStringLiteral("nota-do-cupom"));
        ImprimeCupomPeloNavegador(*op, 0, QStringLiteral("nbLast"), vistas,
                                  QStringLiteral("cupom-cancelado-padrao"));
        sair(*op, QStringLiteral("TVenda_devol"));
    }
    balcao.sai();

    // Each edition's screen: the nota of the coupon before, the navigator to the next coupon and to the
    // cancelled one.
    const struct {
        QString versoes, tela;
        bool peloMenu;
    } edicoes[] = {
        {QStringLiteral("Kord"), QStringLiteral("Venda_devolKord"), false},
        {QStringLiteral("Brisca"), QStringLiteral("Venda_devolBrisca"), false},
        {QStringLiteral("Quenor"), QStringLiteral("Venda_devolQuenor"), false},
        {QStringLiteral("Grupo Lirna"), QStringLiteral("Venda_devolLirna"), true},
    };
    QStringList impressos;
    for (int i = 0; i < 4; ++i) {
        const auto& e = edicoes[i];
        op->etapa = e.versoes;
        testsupport::EscolheEdicao(*op, e.versoes);
        if (e.peloMenu) {
            // The Lirna menu is the main window's after a new start.
            termina(p, *op);
            p = inicia(op, e.versoes);
            p->menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções.")});
        } else {
            p->clica(QStringLiteral("BitBtn8"));
        }
        if (!op->tela(e.tela) || !op->foco(QStringLiteral("bbtn_incluir"))) continue;
        ImprimeCupomPeloNavegador(*op, i, QStringLiteral("nbLast"), vistas,
                                  QStringLiteral("cupom-cancelado-") + e.versoes);
        if (ImprimeCupomPeloNavegador(*op, i, QStringLiteral("nbNext"), vistas,
                                      QStringLiteral("nota-do-cupom-") + e.versoes))
            impressos << e.versoes;
        sair(*op, e.tela);
    }
    termina(p, *op);

    QStringList tudo = problemas();
    ASSERT_EQ(cupons.size(), 5);
    // The list offered the coupons sold and not the cancelled one.
    QStringList oferecidos;
    for (const QStringList& l : lista)
        oferecidos << l.value(0).trimmed();
    EXPECT_EQ(oferecidos, cupons);
    EXPECT_EQ(impressos, (QStringList{QStringLiteral("Kord"), QStringLiteral("Brisca"),
                                      QStringLiteral("Quenor"), QStringLiteral("Grupo Lirna")}));
    const QString recusa =
        QStringLiteral("Cupom ") + cancelado + QStringLiteral(" Cancelado. Não pode gerar Nota Fiscal !!!");
    EXPECT_EQ(vistas, QStringList(5, recusa));
    // Five notas of M10 numbered at their issue, each of the rice alone (the one the counter asked for names
    // its coupon); the cancelled coupon as the counter left it.
    EXPECT_EQ(consulta(QStringLiteral(
                  "SELECT SER_NOTA, NRO_NOTA, PEDD_IMP, TOT_NOTA FROM VENDDEVO ORDER BY CONTROLE")),
              (QStringList{QStringLiteral("M10|000001|") + cupons[0] + QStringLiteral("|25.88"),
                           QStringLiteral("M10|000002||25.88"), QStringLiteral("M10|000003||25.88"),
                           QStringLiteral("M10|000004||25.88"), QStringLiteral("M10|000005||25.88"),
                           QStringLiteral("CF|") + cancelado + QStringLiteral("||32.9")}));
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT V.SER_NOTA, I.COD_PRODUTO, COUNT(*) FROM VENDITEM I JOIN VENDDEVO V "
                                "ON V.CONTROLE = I.CONTROLE GROUP BY 1, 2 ORDER BY 1, 2")),
        (QStringList{QStringLiteral("CF|000789|1"), QStringLiteral("M10|000123|5")}));
    // The coupons' own cash movements keep their documents.
    EXPECT_EQ(consulta(QStringLiteral("SELECT DOCUMENTO, VALOR FROM TBLCAIXA ORDER BY CTRL_LCTS")),
              caixaDosCupons);
    tudo << conferencia::ConfereLivros(raiz());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// Keys typed in the "Carregamento" grid of an order go to the grid, never to a field of the page turned away:
// with the order left on its product or on its discount, the "Carregamento" tab clicked, the loaded cell
// clicked and "3" typed, the row is loaded with 3 and the order's discount and surcharge stay blank (the "3"
// once went unseen into the discount or the surcharge).
TEST_F(NotaBriscaLirnaTest, TeclasDoCarregamentoNaoVaoAoCampoEscondido) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("Kord"));
    testsupport::EscolheEdicao(*op, QStringLiteral("Grupo Lirna"));
    termina(p, *op);
    auto q = inicia(op, QStringLiteral("Lirna"));
    q->menu({QStringLiteral("Movimentação"), QStringLiteral("Pedidos de Venda")});
    ASSERT_TRUE(op->tela(QStringLiteral("TFPedVenda"))) << problemas().join('\n').toStdString();
    QStringList avisos, focos;
    for (const QString& campo : {QStringLiteral("Edit_Produto"), QStringLiteral("DBEdit_descperc")}) {
        PedidoDeVenda(
            *op, QStringLiteral("12"),
            {{QStringLiteral("123"), QStringLiteral("2"), {{QStringLiteral("2"), QStringLiteral("SACO")}}}},
            avisos, campo);
        op->clica(QStringLiteral("Carregamento"));
        op->semCaixas(300);
        q->clicaCelula(QStringLiteral("wwDBGrid_producao"), 0, 5);
        op->semCaixas(300);
        q->teclas(QStringLiteral("3"));
        op->semCaixas(300);
        focos << q->foco();
        foto(*op, QStringLiteral("carregamento-digitado-") + campo);
        q->teclas(QStringLiteral("{Tab}"));
        op->semCaixas(300);
        op->clica(QStringLiteral("Manutenção"));
        op->semCaixas(300);
        op->clica(QStringLiteral("Bbtn_grava"));
        op->semCaixas(300);
    }
    sair(*op, QStringLiteral("TFPedVenda"));
    termina(q, *op);

    ASSERT_TRUE(problemas().isEmpty()) << problemas().join('\n').toStdString();
    // The cell's editor had the keys, inside the grid.
    for (const QString& f : focos)
        EXPECT_NE(f.left(7), QStringLiteral("DBEdit_")) << f.toStdString();
    EXPECT_EQ(consulta(QStringLiteral(
                  "SELECT CODIGO, PER_DESC, VL_DESC, PER_ACRE, VL_ACRE, VLR_TOTAL FROM ACADPEDD "
                  "ORDER BY CODIGO")),
              (QStringList{QStringLiteral("000001|||||51.76"), QStringLiteral("000002|||||51.76")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT Pedido, Complemento, Carregado FROM ProdPedi ORDER BY Pedido")),
              (QStringList{QStringLiteral("000001|SACO|3"), QStringLiteral("000002|SACO|3")}));
}

} // namespace edicoes
