// A new shop's books through the real program's windows, on a shop set up through its own registers: a
// week of notas, a purchase, receivables and payables settled, typed cash and bank movements, after which
// the books and the cash-flow report agree with their movements to the cent (ConfereLivros); and the nota
// screen's steps a clerk met wrong money, lost rows or a blocked step in, each as the clerk types them.
#include "LivrosDaLoja.h"
#include "support/FormDriver.h"
#include "support/Loja.h"
#include "support/TestRoot.h"
#include "support/conferencia/ConfereLivros.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>

namespace livros {

using testsupport::Operador;
using testsupport::Programa;


// ---------------------------------------------------------------- registers

void sair(Operador& op, const QString& tela) {
    testsupport::SaiDaTela(op, tela);
    op.semCaixas();
}

// A picture of the active window for a person to look at, when the run asks for pictures.
void foto(Operador& op, const QString& nome) {
    if (!op.pastaFotos.isEmpty())
        op.programa.foto(op.pastaFotos + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

// The fiscal codes the week uses: a sale and a return within the state, a purchase from another state
// registered without the points the purchase screen's mask gives it.
void CadastraCodigos(Operador& op, std::initializer_list<CodigoFiscal> codigos) {
    op.programa.menu(
        {QStringLiteral("Cadastros"), QStringLiteral("Referenciais"), QStringLiteral("Códigos Fiscais")});
    if (!op.tela(QStringLiteral("Tcad_cfop"))) return;
    for (const auto& c : codigos) {
        if (!testsupport::Incluir(op, QLatin1String(c.codigo), QStringLiteral("DBEdit_DESCRICAO"))) continue;
        op.teclas(QString::fromUtf8(c.descricao));
        op.clica(QStringLiteral("Controle/") + QString::fromUtf8(c.controle));
        op.clica(QStringLiteral("Calcula ICMS/Sim"));
        if (c.foraDoEstabelecimento) op.clica(QStringLiteral("Venda Fora do Estabelecimento ?"));
        testsupport::Grava(op);
    }
    sair(op, QStringLiteral("Tcad_cfop"));
}
void CadastraCodigosFiscais(Operador& op) {
    CadastraCodigos(op, {{"5102", "VENDA NO ESTADO", "Saída"},
                         {"1202", "DEVOLUCAO DE VENDA", "Devolução"},
                         {"2102", "COMPRA FORA DO ESTADO", "Entrada"}});
}

// The own series of the sale nota and the cash posting of what a nota receives at once.
void ParametrosDasNotas(Operador& op) {
    op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    if (!op.foco(QStringLiteral("RAZAO_SOCIAL"))) return;
    op.clica(QStringLiteral("Parâmetros do Sistema"));
    op.preenche(QStringLiteral("SERIE1"), QStringLiteral("1"));
    op.preenche(QStringLiteral("PROX_S1"), QStringLiteral("1"));
    op.clica(QStringLiteral("CX_VENDAS"));
    op.preenche(QStringLiteral("CTACX_VENDAS"), QStringLiteral("1.01.001"));
    // Leaving the screen records what was changed.
    op.clica(QStringLiteral("Sair"));
    op.semCaixas();
}

// A bank, its current account and a credit operation, for the typed bank movement.
void CadastraBanco(Operador& op) {
    Programa& p = op.programa;
    p.menu({QStringLiteral("Cadastros"), QStringLiteral("Referenciais"), QStringLiteral("Bancos")});
    if (op.tela(QStringLiteral("TCad_bancos")) &&
        testsupport::Incluir(op, QStringLiteral("1"), QStringLiteral("DBEdit_NOME"))) {
        op.teclas(QStringLiteral("BANCO DA LOJA"));
        testsupport::Grava(op);
    }
    sair(op, QStringLiteral("TCad_bancos"));
    p.menu(
        {QStringLiteral("Cadastros"), QStringLiteral("Referenciais"), QStringLiteral("Operações / Bancos")});
    if (op.tela(QStringLiteral("TCad_operbanc")) &&
        testsupport::Incluir(op, QStringLiteral("1"), QStringLiteral("DBEdit_DESCRICAO"))) {
        op.teclas(QStringLiteral("DEPOSITO"));
        op.clica(QStringLiteral("Crédito"));
        testsupport::Grava(op);
    }
    sair(op, QStringLiteral("TCad_operbanc"));
    p.menu({QStringLiteral("Cadastros"), QStringLiteral("Conta Corrente")});
    if (op.tela(QStringLiteral("TCad_CtaCorr"))) {
        // The account's keys on the access page: bank, agency and number.
        op.clica(QStringLiteral("Incluir"));
        op.foco(QStringLiteral("Edit_banco"));
        op.teclas(QStringLiteral("1{Enter}"));
        op.foco(QStringLiteral("Edit_agencia"));
        op.teclas(QStringLiteral("1234{Enter}"));
        op.foco(QStringLiteral("Edit_conta"));
        op.teclas(QStringLiteral("55555{Enter}"));
        op.semCaixas(300);
        op.preenche(QStringLiteral("DBEdit_NOME_COR"), QStringLiteral("LOJA DOS LIVROS"));
        // This register goes back to its list after recording.
        op.clica(QStringLiteral("Grava"));
        op.foco(QStringLiteral("wwDBGrid1"));
    }
    sair(op, QStringLiteral("TCad_CtaCorr"));
}

void AlteraArroz(Operador& op, const QList<std::pair<QString, QString>>& campos) {
    op.programa.clica(QStringLiteral("Produtos"));
    if (!op.tela(QStringLiteral("Tcad_produto"))) return;
    op.clica(QStringLiteral("Incluir"));
    op.teclas(QStringLiteral("123{Enter}"));
    op.semCaixas(300);
    op.clica(QStringLiteral("Manutenção"));
    op.clica(QStringLiteral("1 Principal"));
    for (const auto& [campo, valor] : campos)
        op.preenche(campo, valor);
    testsupport::Grava(op);
    sair(op, QStringLiteral("Tcad_produto"));
}

// The rice's unit weights, on its register: a nota's weights are its items' quantities times them.
void PesosDoArroz(Operador& op) {
    AlteraArroz(op, {{QStringLiteral("DBEdit_PESO_BRUTO"), QStringLiteral("5,2")},
                     {QStringLiteral("DBEdit_PESO_LIQUI"), QStringLiteral("5")}});
}

// ---------------------------------------------------------------- the shop, set up once

const testsupport::LojaPreparada& LojaDosLivros() {
    static const testsupport::LojaPreparada loja(
        kFirma, kUsuario, kSenha,
        [](const QString& raiz) {
            QSettings ini(raiz + QStringLiteral("/c/Sistema/valdora.ini"), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Acesso/UsuariosPrivilegiados"), kUsuario);
            // The text printer is its file: printing asks nothing.
            ini.setValue(QStringLiteral("SaidaLPT1/Tipo"), QStringLiteral("Arquivo"));
            ini.sync();
        },
        [](Operador& op) {
            op.etapa = QStringLiteral("códigos fiscais");
            CadastraCodigosFiscais(op);
            op.etapa = QStringLiteral("parâmetros das notas");
            ParametrosDasNotas(op);
            op.etapa = QStringLiteral("banco");
            CadastraBanco(op);
            op.etapa = QStringLiteral("pesos");
            PesosDoArroz(op);
        });
    return loja;
}

// ---------------------------------------------------------------- the day's root and its tables

void LivrosDaLojaTest::SetUp() {
    copia(LojaDosLivros().raiz(), LojaDosLivros().problemas());
}

// ---------------------------------------------------------------- the screens as the clerk works them

// "Vendas/Devoluções": a nota started on "Incluir" with its series (and number, for a series other than the
// firm's own), the partner, seller, fiscal code and payment form typed on "Principal", "Dados
// Complementares" passed with Enter down to the plate, which opens "Produtos".
bool iniciaNota(Operador& op, const Nota& n) {
    op.clica(QStringLiteral("Incluir"));
    if (!op.foco(QStringLiteral("MEdit_dtnota"))) return false;
    op.teclas(QStringLiteral("{Enter}{Enter}"));
    if (!op.foco(QStringLiteral("MEdit_serie"))) return false;
    op.teclas(n.serie + QStringLiteral("{Enter}"));
    if (!n.numero.isEmpty()) {
        if (!op.foco(QStringLiteral("Edit_nota"))) return false;
        op.teclas(n.numero + QStringLiteral("{Enter}"));
    }
    if (!op.foco(QStringLiteral("wwDBLCD_cliente"))) return false;
    op.teclas(n.parceiro + QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_nomecli"))) return false;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_vendedor"))) return false;
    op.teclas(n.vendedor + QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_cfop"))) return false;
    op.teclas(n.cfop + QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_formapagto"))) return false;
    op.teclas(n.forma + QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_CtaCx"))) return false;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_dtsaida"))) return false;
    op.teclas(QStringLiteral("{Enter}{Enter}1{Enter}{Enter}{Enter}S{Enter}{Enter}{Enter}{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_transp"))) return false;
    op.teclas(QStringLiteral("{Enter}{Enter}"));
    return op.foco(QStringLiteral("Edit_Produto"));
}
// One item: product, quantity, the price as offered or typed, the discount percentage.
bool itemDaNota(Operador& op, const QString& produto, const QString& quantidade, const QString& preco,
                const QString& desconto) {
    op.teclas(produto + QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_quantidade"))) return false;
    op.teclas(QStringLiteral("{Home}{Shift+End}") + quantidade + QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_vlrunitario"))) return false;
    op.teclas((preco.isEmpty() ? QString() : QStringLiteral("{Home}{Shift+End}") + preco) +
              QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_percdesc"))) return false;
    op.teclas((desconto.isEmpty() ? QString() : QStringLiteral("{Home}{Shift+End}") + desconto) +
              QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_vlrdesconto"))) return false;
    op.teclas(QStringLiteral("{Enter}"));
    return op.foco(QStringLiteral("Edit_Produto"));
}
// "Faturamento": its installments generated from the payment form, then "Grava".
void faturaEGrava(Operador& op, bool comParcelas) {
    foto(op, QStringLiteral("nota-produtos"));
    if (comParcelas) {
        op.clica(QStringLiteral("4 Faturamento"));
        op.foco(QStringLiteral("btn_geraparc"));
        op.clica(QStringLiteral("btn_geraparc"));
        op.semCaixas(500);
        foto(op, QStringLiteral("nota-faturamento"));
    }
    op.clica(QStringLiteral("bbtn_grava"));
    op.foco(QStringLiteral("bbtn_incluir"));
}

// A customer's return of one oil on series "D", number 1, under 1202, recorded on the open nota screen.
void devolucaoDeOleo(Operador& op) {
    if (!iniciaNota(
            op,
            {.serie = QStringLiteral("D"), .numero = QStringLiteral("1"), .cfop = QStringLiteral("1202")}))
        return;
    itemDaNota(op, QStringLiteral("654"), QStringLiteral("1"));
    op.teclas(QStringLiteral("{Enter}"));
    faturaEGrava(op, false);
}

// "Compras": a purchase of another state's supplier with its fiscal code typed as the digits alone, its
// items (product, quantity, price) and total, and its payables from the payment form.
using Linhas = QList<std::tuple<QString, QString, QString>>;
void compra(Operador& op,
            const Linhas& itens = {{QStringLiteral("123"), QStringLiteral("10"), QStringLiteral("20")},
                                   {QStringLiteral("654"), QStringLiteral("10"), QStringLiteral("5")}},
            const QString& total = QStringLiteral("250")) {
    Programa& p = op.programa;
    p.menu({QStringLiteral("Movimentação"), QStringLiteral("Compras")});
    if (!op.tela(QStringLiteral("TCompras"))) return;
    op.clica(QStringLiteral("Incluir"));
    op.foco(QStringLiteral("Edit_nota"));
    op.teclas(QStringLiteral("123{Enter}{Enter}{Enter}1{Enter}"));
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
    foto(op, QStringLiteral("compra-principal"));
    op.clica(QStringLiteral("2 Produtos"));
    for (const auto& [produto, quantidade, preco] : itens) {
        op.foco(QStringLiteral("Edit_Produto"));
        op.teclas(produto + QStringLiteral("{Enter}"));
        if (!op.foco(QStringLiteral("DBEdit_quantidade"))) return;
        op.teclas(QStringLiteral("{Home}{Shift+End}") + quantidade + QStringLiteral("{Enter}"));
        op.teclas(QStringLiteral("{Home}{Shift+End}") + preco + QStringLiteral("{Enter}"));
        // Discount, surcharge and situation as they are; the code calculates ICMS, so its rate is typed.
        op.teclas(QStringLiteral("{Enter}{Enter}{Enter}"));
        if (!op.foco(QStringLiteral("DBEdit_percicms"))) return;
        op.teclas(QStringLiteral("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"));
        op.clica(QStringLiteral("Edit_Produto"));
    }
    foto(op, QStringLiteral("compra-produtos"));
    op.clica(QStringLiteral("3 Faturamento"));
    op.preenche(QStringLiteral("B_fpgt"), QStringLiteral("3"));
    op.teclas(QStringLiteral("{Enter}"));
    op.clica(QStringLiteral("bbtn_lancar"));
    op.semCaixas(500);
    foto(op, QStringLiteral("compra-faturamento"));
    op.clica(QStringLiteral("bbtn_grava"));
    op.foco(QStringLiteral("bbtn_incluir"));
    sair(op, QStringLiteral("TCompras"));
}

// "Movimento de Caixa": a movement typed on the cash account.
void movimentoDeCaixa(Operador& op, const QString& documento, const QString& valor) {
    op.programa.menu({QStringLiteral("Financeiro"), QStringLiteral("Movimento de Caixa")});
    if (!op.tela(QStringLiteral("TCad_MovCaixa"))) return;
    op.clica(QStringLiteral("Incluir"));
    if (!op.foco(QStringLiteral("Edit_data"))) return;
    op.teclas(QStringLiteral("{Enter}{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_documento"))) return;
    op.teclas(documento + QStringLiteral("{Enter}") +
              QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
              QStringLiteral("{Enter}{Enter}{Enter}{Enter}1.01.001{Enter}{Enter}{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_valor"))) return;
    op.teclas(valor + QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("Bbtn_grava"))) return;
    foto(op, QStringLiteral("caixa"));
    op.clica(QStringLiteral("Bbtn_grava"));
    op.foco(QStringLiteral("Bbtn_incluir"));
    sair(op, QStringLiteral("TCad_MovCaixa"));
}

} // namespace livros

namespace livros {

QString dia(int desde) {
    return QDate::currentDate().addDays(desde).toString(QStringLiteral("ddMMyyyy"));
}

// Until the form `nome` is the open box.
bool abriu(Operador& op, const char* nome, int ms = 20000) {
    return op.programa.espera(
        [nome](const QJsonObject& e) {
            return e.value(QStringLiteral("modal")).toObject().value(QStringLiteral("nome")).toString() ==
                   QLatin1String(nome);
        },
        ms);
}

// A paper for the Windows printer (here a PDF file), which asks for the file when it is set up and again
// from its preview when there is one; false when nothing reached the printer.
bool paraOPdf(Operador& op, const QString& arquivo) {
    const auto titulo = [&op] {
        QJsonObject e;
        op.programa.espera([](const QJsonObject& s) { return s.contains(QStringLiteral("modal")); }, 5000, &e);
        const QJsonObject m = e.value(QStringLiteral("modal")).toObject();
        return m.value(QStringLiteral("nome")).toString() == QLatin1String("QRPreview")
                   ? QStringLiteral("QRPreview")
                   : m.value(QStringLiteral("titulo")).toString();
    };
    bool impresso = false, previa = false;
    for (int passo = 0; passo < 6; ++passo) {
        const QString t = titulo();
        if (t == QLatin1String("Imprimir")) {
            op.clica(QStringLiteral("filename"));
            op.teclas(QStringLiteral("{Home}{Shift+End}") + arquivo + QStringLiteral("{Enter}"));
            op.programa.espera([](const QJsonObject& e) {
                return e.value(QStringLiteral("modal")).toObject().value(QStringLiteral("titulo")).toString() !=
                       QLatin1String("Imprimir");
            });
            impresso = true;
        } else if (t == QLatin1String("QRPreview") && !previa) {
            op.clica(QStringLiteral("BtnImprimir"));
            previa = true;
        } else if (t == QLatin1String("QRPreview")) {
            op.clica(QStringLiteral("BtnFechar"));
            break;
        } else {
            break;
        }
    }
    return impresso;
}

// "Contas a Receber" or "Contas a Pagar": the title on that row of the list opened, a payment typed on
// "3 Pagamentos" from the cash account (interest typed when given), recorded.
void pagaTitulo(Operador& op, const QString& tela, int linha, const QString& data, const QString& valor,
                const QString& juros = {}, const QString& recibo = {}) {
    if (!op.tela(tela)) return;
    op.programa.clicaCelula(QStringLiteral("wwDBGrid1"), linha, 0);
    op.clica(QStringLiteral("Manutenção"));
    op.semCaixas(300);
    op.clica(QStringLiteral("3 Pagamentos"));
    if (!op.foco(QStringLiteral("wwDBLookupCombo_conta2"))) return;
    op.teclas(QStringLiteral("1.01.001{Enter}{Enter}{Enter}1{Enter}"));
    op.clica(QStringLiteral("wwDBGrid2"));
    op.teclas(QStringLiteral("{Home}R") + QString::number(linha + 1) + QStringLiteral("{Enter}") + data +
              QStringLiteral("{Enter}") + juros + QStringLiteral("{Enter}{Enter}") + valor +
              QStringLiteral("{Enter}"));
    foto(op, tela + QStringLiteral("-pagamentos"));
    if (!recibo.isEmpty()) {
        // The receipt of the payment: its number, then its paper.
        op.clica(QStringLiteral("SpeedButton1"));
        if (abriu(op, "TFRecibo")) {
            op.teclas(QStringLiteral("{Home}{Shift+End}1"));
            op.clica(QStringLiteral("BitBtn1"));
        }
        if (!paraOPdf(op, recibo)) op.nota(QStringLiteral("o recibo não chegou à impressão"));
        op.semCaixas(500);
    }
    op.clica(QStringLiteral("bbtn_grava"));
    op.semCaixas(500);
}

// "Movimento Bancário": a deposit typed on the current account; Enter after the value goes on to "Grava".
void deposito(Operador& op, const QString& valor) {
    op.programa.menu({QStringLiteral("Financeiro"), QStringLiteral("Movimento Bancário")});
    if (!op.tela(QStringLiteral("TCad_MovBanc"))) return;
    op.clica(QStringLiteral("Incluir"));
    if (!op.foco(QStringLiteral("Edit_data"))) return;
    op.teclas(QStringLiteral("{Enter}{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_documento"))) return;
    op.teclas(QStringLiteral("DEP1{Enter}") + dia(8) +
              QStringLiteral("{Enter}55555{Enter}1{Enter}DEPOSITO{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_valor"))) return;
    op.teclas(valor + QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("Bbtn_grava"))) return;
    foto(op, QStringLiteral("banco"));
    op.teclas(QStringLiteral("{Enter}"));
    op.foco(QStringLiteral("wwDBGrid1"));
    sair(op, QStringLiteral("TCad_MovBanc"));
}

// The text printer's preview, once open: its picture, printed to the text printer, closed.
bool imprimeAPrevia(Operador& op, const QString& nomeDaFoto) {
    if (!op.foco(QStringLiteral("RichEdit1"))) return false;
    foto(op, nomeDaFoto);
    op.clica(QStringLiteral("SpeedButton5"));
    op.semCaixas(500);
    op.clica(QStringLiteral("SpeedButton8"));
    return true;
}

// A report of a typed period, printed from its screen's preview to the text printer's file (LPT1); what
// the file received. `emTexto` picks the screen's text output first.
QByteArray relatorioDoPeriodo(Operador& op, const QString& raiz, const QStringList& menu, const QString& de,
                              const QString& ate, bool emTexto, const QString& nomeDaFoto) {
    const QString saida = raiz + QStringLiteral("/saidas/LPT1.prn");
    QFile::remove(saida);
    op.programa.menu(menu);
    if (!op.foco(QStringLiteral("MaskEdit1"))) return {};
    op.teclas(QStringLiteral("{Home}") + de + QStringLiteral("{Enter}"));
    op.clica(QStringLiteral("MaskEdit2"));
    op.teclas(QStringLiteral("{Home}") + ate + QStringLiteral("{Enter}"));
    if (emTexto) op.clica(QStringLiteral("Texto"));
    op.clica(QStringLiteral("BBtn_gerar"));
    if (!imprimeAPrevia(op, nomeDaFoto)) return {};
    op.semCaixas(300);
    op.clica(QStringLiteral("BBtn_sair"));
    op.semCaixas(300);
    QFile f(saida);
    if (!f.open(QIODevice::ReadOnly)) {
        op.nota(QStringLiteral("o relatório não chegou a ") + saida);
        return {};
    }
    return f.readAll();
}

// "Relatórios > Financeiro > Movimento de Caixa", "Fluxo do Caixa" in text over the period.
QByteArray fluxoDeCaixa(Operador& op, const QString& raiz, const QString& de, const QString& ate) {
    return relatorioDoPeriodo(
        op, raiz, {QStringLiteral("Relatórios"), QStringLiteral("Financeiro"), QStringLiteral("Movimento de Caixa")},
        de, ate, true, QStringLiteral("fluxo-de-caixa"));
}

// A shop's week: a typed float, a purchase with its payables and its fiscal code typed without points, a
// sale nota with a discount of 10 % on 42,45 and three installments (the first at once, into the cash), a
// return; a week later the second installment received with interest, the first payable paid from the
// cash, a deposit in the bank. The books agree with their movements to the cent, and the cash book holds
// 100 + 17,63 (the installment at once) - 7,35 (the return) + 18,63 (the installment and its interest)
// - 83,33 (the payable) = 45,58.
TEST_F(LivrosDaLojaTest, SemanaDeLivrosConfereComOsMovimentos) {
    Operador* op = nullptr;
    {
        auto p = inicia(op, QStringLiteral("troco do caixa"));
        movimentoDeCaixa(*op, QStringLiteral("TROCO"), QStringLiteral("100"));
        op->etapa = QStringLiteral("compra");
        compra(*op);
        op->etapa = QStringLiteral("nota de venda");
        p->menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções")});
        if (op->tela(QStringLiteral("TVenda_devol"))) {
            if (iniciaNota(*op, {.forma = QStringLiteral("3")})) {
                itemDaNota(*op, QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("42,45"),
                           QStringLiteral("10"));
                itemDaNota(*op, QStringLiteral("654"), QStringLiteral("2"));
                op->teclas(QStringLiteral("{Enter}"));
                faturaEGrava(*op, true);
            }
            op->etapa = QStringLiteral("devolução");
            devolucaoDeOleo(*op);
            sair(*op, QStringLiteral("TVenda_devol"));
        }
        termina(p, *op);
    }
    avancaDias(8);
    {
        auto p = inicia(op, QStringLiteral("recebimento com juros"));
        p->menu({QStringLiteral("Financeiro"), QStringLiteral("Contas a Receber")});
        pagaTitulo(*op, QStringLiteral("TCtas_receber"), 1, dia(8), QStringLiteral("17,63"),
                   QStringLiteral("1"), raiz() + QStringLiteral("/saidas/recibo.pdf"));
        sair(*op, QStringLiteral("TCtas_receber"));
        op->etapa = QStringLiteral("pagamento em dinheiro");
        p->menu({QStringLiteral("Financeiro"), QStringLiteral("Contas a Pagar")});
        pagaTitulo(*op, QStringLiteral("TCtas_pagar"), 0, dia(8), QStringLiteral("83,33"));
        sair(*op, QStringLiteral("TCtas_pagar"));
        op->etapa = QStringLiteral("depósito");
        deposito(*op, QStringLiteral("50"));
        op->etapa = QStringLiteral("fluxo de caixa");
        m_fluxo = fluxoDeCaixa(*op, raiz(), dia(0), dia(8));
        termina(p, *op);
    }

    QStringList tudo = problemas();
    // The nota's money in cents: the discount as shown, the total the installments add up to.
    EXPECT_EQ(consulta(QStringLiteral("SELECT VL_DESC, TOT_NOTA FROM VENDDEVO WHERE SER_NOTA = '1'")),
              QStringList{QStringLiteral("4.25|52.9")});
    // The purchase recorded with its code as its mask keeps it, and its three payables.
    EXPECT_EQ(consulta(QStringLiteral("SELECT CFOP, TOT_NOTA FROM LCOMPRAS")),
              QStringList{QStringLiteral("2.10.2|250")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*), SUM(VALOR) FROM CTAPAGAR")),
              QStringList{QStringLiteral("3|250")});
    // The cash book: what came in and went out, each on its side.
    EXPECT_EQ(consulta(QStringLiteral("SELECT ROUND(SUM(CREDITO),2), ROUND(SUM(DEBITO),2) FROM SLDCAIXA")),
              QStringList{QStringLiteral("136.26|90.68")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT SALDO FROM SLDCAIXA ORDER BY DT_CAIXA DESC LIMIT 1")),
              QStringList{QStringLiteral("45.58")});
    if (!QFile::exists(raiz() + QStringLiteral("/saidas/recibo.pdf")))
        tudo << QStringLiteral("o recibo não foi impresso");
    tudo << conferencia::ConfereLivros(raiz(), {.fluxoCaixa = m_fluxo});
    if (m_fluxo.isEmpty()) tudo << QStringLiteral("o fluxo de caixa não foi impresso");
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

} // namespace livros

namespace livros {

bool visivel(Programa& p, const QString& nome) {
    return p.widget(nome).value(QStringLiteral("visivel")).toBool();
}

// The sale nota as a clerk meets its boxes and pages, on one nota of a new shop with a return of five sacks
// of rice in stock: "Não" is the answer Enter gives to throwing the nota away; a fiscal code not registered
// keeps the cursor and is never stored; a tab clicked from "Conta Caixa" shows its own page; a sale beyond
// the stock is refused with "Estoque Negativo: Não"; "E&dita Item" twice leaves the weights as the quantity
// gives them; the nota opened again and printed keeps its seller.
TEST_F(LivrosDaLojaTest, NotaDeVendaGuardaOQueOBalconistaDigitou) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("devolução de cinco sacos"));
    p->menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções")});
    ASSERT_TRUE(op->tela(QStringLiteral("TVenda_devol")));
    if (iniciaNota(
            *op,
            {.serie = QStringLiteral("D"), .numero = QStringLiteral("1"), .cfop = QStringLiteral("1202")})) {
        itemDaNota(*op, QStringLiteral("123"), QStringLiteral("5"));
        op->teclas(QStringLiteral("{Enter}"));
        faturaEGrava(*op, false);
    }

    op->etapa = QStringLiteral("venda");
    op->clica(QStringLiteral("Incluir"));
    op->foco(QStringLiteral("MEdit_dtnota"));
    op->teclas(QStringLiteral("{Enter}{Enter}1{Enter}"));
    op->foco(QStringLiteral("wwDBLCD_cliente"));
    op->teclas(QStringLiteral("1{Enter}{Enter}"));
    // No seller: the question's Enter keeps the nota.
    op->foco(QStringLiteral("wwDBLCD_vendedor"));
    op->teclas(QStringLiteral("{Enter}"));
    if (p->espera([](const QJsonObject& e) { return e.contains(QStringLiteral("modal")); })) {
        EXPECT_TRUE(p->caixa().contains(QStringLiteral("Vendedor Obrigatório. Cancelar Inclusao ?")));
        p->teclas(QStringLiteral("{Enter}"));
    }
    EXPECT_TRUE(op->foco(QStringLiteral("wwDBLCD_vendedor")));
    op->teclas(QStringLiteral("1{Enter}"));
    // A code not registered: refused, the cursor stays, the description of the code before goes.
    op->foco(QStringLiteral("wwDBLCD_cfop"));
    op->teclas(QStringLiteral("9999{Enter}"));
    EXPECT_TRUE(op->caixa(QStringLiteral("Código Fiscal não Cadastrado !!")));
    EXPECT_TRUE(op->foco(QStringLiteral("wwDBLCD_cfop")));
    op->teclas(QStringLiteral("{Home}{Shift+End}5102{Enter}"));
    EXPECT_TRUE(op->foco(QStringLiteral("wwDBLCD_formapagto")));
    op->teclas(QStringLiteral("{Enter}"));
    // From "Conta Caixa" the tab "3 Produtos" clicked shows "Produtos", not "Dados Complementares".
    op->foco(QStringLiteral("wwDBLCD_CtaCx"));
    op->clica(QStringLiteral("3 Produtos"));
    op->foco(QStringLiteral("Edit_Produto"));
    foto(*op, QStringLiteral("nota-aba3-da-conta"));
    EXPECT_TRUE(visivel(*p, QStringLiteral("Edit_Produto")));
    EXPECT_FALSE(visivel(*p, QStringLiteral("DBEdit_dtsaida")));
    p->erros(); // a hidden field is not found, as expected
    // Ten sacks with five in stock: refused.
    op->teclas(QStringLiteral("123{Enter}"));
    op->foco(QStringLiteral("DBEdit_quantidade"));
    op->teclas(QStringLiteral("{Home}{Shift+End}10{Enter}"));
    EXPECT_TRUE(op->caixa(QStringLiteral("Não há Quantidade suficiente em Estoque para esta Venda")));
    op->foco(QStringLiteral("Edit_Produto"));
    itemDaNota(*op, QStringLiteral("123"), QStringLiteral("2"));
    // The line edited twice with its calculation on: its weights stay those of two sacks.
    for (int vez = 0; vez < 2; ++vez) {
        op->clica(QStringLiteral("BBtn_EdReg"));
        if (abriu(*op, "ItemEdit")) {
            op->clica(QStringLiteral("Desativa Cálculo"));
            op->clica(QStringLiteral("OK"));
        } else {
            op->nota(QStringLiteral("\"E&dita Item\" não abriu"));
        }
        op->semCaixas(300);
    }
    op->clica(QStringLiteral("bbtn_grava"));
    op->foco(QStringLiteral("bbtn_incluir"));
    // Opened again and printed: the seller stays.
    op->clica(QStringLiteral("Manutenção"));
    op->foco(QStringLiteral("wwDBLCD_cliente"));
    op->clica(QStringLiteral("BBtn_ImpNF"));
    // The nota in the text printer's preview, printed to its file.
    if (op->foco(QStringLiteral("RichEdit1"))) {
        foto(*op, QStringLiteral("nota-texto"));
        op->clica(QStringLiteral("SpeedButton5"));
        op->semCaixas(500);
        // In graphic mode, the whole nota on the page.
        op->clica(QStringLiteral("SpeedButton10"));
        if (abriu(*op, "QRPreview")) {
            foto(*op, QStringLiteral("nota-grafico"));
            op->clica(QStringLiteral("BtnFechar"));
        }
        op->semCaixas(300);
        // Back on the text preview (a window manager may take a moment to give it back the focus).
        const bool naPrevia = p->espera(
            [](const QJsonObject& e) {
                const auto nome = [&e](const char* chave) {
                    return e.value(QLatin1String(chave)).toObject().value(QStringLiteral("nome")).toString();
                };
                return nome("modal") == QLatin1String("PFPreview") ||
                       nome("ativa") == QLatin1String("PFPreview");
            },
            5000);
        if (naPrevia) op->clica(QStringLiteral("SpeedButton8"));
    }
    op->foco(QStringLiteral("BBtn_ImpNF"));
    sair(*op, QStringLiteral("TVenda_devol"));
    termina(p, *op);

    const QStringList tudo = problemas();
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
    EXPECT_EQ(consulta(QStringLiteral("SELECT CFOP, VENDEDOR FROM VENDDEVO WHERE SER_NOTA = '1'")),
              QStringList{QStringLiteral("5102|000001")});
    EXPECT_EQ(consulta(QStringLiteral(
                  "SELECT QUANTIDADE, TT_PBRUTO, TT_PLIQUI FROM VENDITEM WHERE SER_NOTA = '1'")),
              QStringList{QStringLiteral("2|10.4|10")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT SALDO_ATU FROM ACADPROD WHERE CODIGO = '000123'")),
              QStringList{QStringLiteral("3")});
}

// The program killed between a nota item's quantity and its price: started again, the item is not there and
// the stock is as before it, every product's balance the sum of its movements.
TEST_F(LivrosDaLojaTest, QuedaNoItemDaNotaNaoMoveEstoque) {
    Operador* op = nullptr;
    {
        auto p = inicia(op, QStringLiteral("item interrompido"));
        p->menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções")});
        ASSERT_TRUE(op->tela(QStringLiteral("TVenda_devol")));
        if (iniciaNota(*op, {.serie = QStringLiteral("D"),
                             .numero = QStringLiteral("1"),
                             .cfop = QStringLiteral("1202")})) {
            op->teclas(QStringLiteral("123{Enter}"));
            op->foco(QStringLiteral("DBEdit_quantidade"));
            op->teclas(QStringLiteral("{Home}{Shift+End}3{Enter}"));
            op->foco(QStringLiteral("DBEdit_vlrunitario"));
        }
        p->mata();
        m_sessoes.anota(p->erros());
    }
    {
        auto p = inicia(op, QStringLiteral("depois da queda"));
        termina(p, *op);
    }
    QStringList tudo = problemas() + conferencia::ConfereLivros(raiz());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
    EXPECT_EQ(consulta(QStringLiteral("SELECT COALESCE(SALDO_ATU, 0) FROM ACADPROD WHERE CODIGO = '000123'")),
              QStringList{QStringLiteral("0")});
    EXPECT_TRUE(consulta(QStringLiteral("SELECT * FROM VENDITEM WHERE COD_PRODUTO = '000123'")).isEmpty());
}

} // namespace livros

namespace livros {

QByteArray lido(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "Pedidos/Ordem Serviço": a new order for customer 1 and seller 1 paid in cash, ready for its lines.
bool novoPedido(Operador& op) {
    op.programa.menu({QStringLiteral("Movimentação"), QStringLiteral("Pedidos/Ordem Serviço")});
    if (!op.tela(QStringLiteral("TPedd_OS"))) return false;
    op.clica(QStringLiteral("Bbtn_incluir"));
    op.preenche(QStringLiteral("wwDBLCD_tipopagto"), QStringLiteral("DINHEIRO{Tab}"));
    op.preenche(QStringLiteral("cliente"), QStringLiteral("1{Tab}"));
    // The shop's customer was registered without a document: the order says so and goes on.
    op.caixa(QStringLiteral("Cliente Sem CPF/CNPJ"));
    if (op.foco(QStringLiteral("wwDBLCD_vendedor"))) op.teclas(QStringLiteral("1{Tab}"));
    return true;
}

// The order's lines typed as the clerk types them (product, stock place, quantity, the list price, the
// discount), then "Grava".
void pedido(Operador& op, const QList<std::tuple<QString, QString, QString>>& linhas) {
    if (!novoPedido(op)) return;
    for (const auto& [produto, quantidade, desconto] : linhas) {
        op.clica(QStringLiteral("Edit_Produto"));
        op.teclas(produto + QStringLiteral("{Enter}{Enter}") + quantidade + QStringLiteral("{Enter}{Enter}") +
                  desconto + QStringLiteral("{Enter}"));
        // A discount is released by a responsible person: on a new shop, the first user.
        if (desconto != QLatin1String("0") && op.foco(QStringLiteral("Responsavel"))) {
            foto(op, QStringLiteral("pedido-liberacao"));
            op.teclas(kUsuario + QStringLiteral("{Enter}") + kSenha + QStringLiteral("{Enter}{Enter}"));
        }
        op.semCaixas(300);
    }
    foto(op, QStringLiteral("pedido"));
    op.clica(QStringLiteral("Bbtn_grava"));
    op.semCaixas(500);
    sair(op, QStringLiteral("TPedd_OS"));
}

// The nota just recorded on "Vendas/Devoluções" opened again and printed to the text printer; its number
// as the screen shows it then.
QString imprimeANota(Operador& op, const QString& nomeDaFoto) {
    op.foco(QStringLiteral("bbtn_incluir"));
    op.clica(QStringLiteral("Manutenção"));
    op.foco(QStringLiteral("wwDBLCD_cliente"));
    op.clica(QStringLiteral("BBtn_ImpNF"));
    imprimeAPrevia(op, nomeDaFoto);
    op.foco(QStringLiteral("BBtn_ImpNF"));
    return op.programa.texto(QStringLiteral("DBEdit10")).trimmed();
}

// "Vendas/Devoluções", "Importação Pedido/O.S.": the order made into a nota of series 1 under the fiscal code
// typed for it (a new shop has no default code), recorded, opened again and printed to the text printer.
void pedidoNaNota(Operador& op, const QString& pedido, const QString& cfop) {
    Programa& p = op.programa;
    p.menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções")});
    if (!op.tela(QStringLiteral("TVenda_devol"))) return;
    op.clica(QStringLiteral("Importação Pedido/O.S."));
    op.clica(QStringLiteral("bbtn_incluir"));
    if (op.foco(QStringLiteral("Edit_Pedd"))) {
        op.teclas(pedido + QStringLiteral("{Enter}"));
        op.caixa(QStringLiteral("É necessário informar Código Fiscal"));
        if (op.foco(QStringLiteral("Edit_cfop"))) op.teclas(cfop + QStringLiteral("{Enter}"));
        op.clica(QStringLiteral("MEdit_serie"));
        op.teclas(QStringLiteral("{Enter}"));
        if (op.foco(QStringLiteral("wwDBLCD_cliente"))) {
            foto(op, QStringLiteral("pedido-na-nota"));
            op.clica(QStringLiteral("bbtn_grava"));
            imprimeANota(op, QStringLiteral("pedido-nota-texto"));
        }
    }
    sair(op, QStringLiteral("TVenda_devol"));
}

// "Cadastros > Produtos": the rice opened, its shop stock taken to 7,5 by "Alterar" and not recorded. "Sair",
// then the window's ×, each says "É necessário Gravar ou Cancelar a operação." and the
// register stays with the change; "Grava" stores it and "Sair" closes.
TEST_F(LivrosDaLojaTest, SairComAlteracaoPendentePedeGravarOuCancelar) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("estoque alterado sem gravar"));
    QStringList vistas;
    QList<bool> ficou;
    p->menu({QStringLiteral("Cadastros"), QStringLiteral("Produtos")});
    if (op->tela(QStringLiteral("Tcad_produto"))) {
        op->clica(QStringLiteral("Incluir"));
        op->teclas(QStringLiteral("123{Enter}"));
        op->semCaixas(300);
        op->clica(QStringLiteral("Manutenção"));
        op->clica(QStringLiteral("2 Estoque"));
        op->clica(QStringLiteral("Bbtn_alterar_SALDO_ATU"));
        if (esperaCaixa(*p)) respondeCaixas(*p, vistas, QStringLiteral("7,5"));
        for (const QString& fecha : {QStringLiteral("Sair"), QStringLiteral("×")}) {
            op->clica(fecha);
            if (esperaCaixa(*p)) foto(*op, QStringLiteral("produto-sair-pendente"));
            respondeCaixas(*p, vistas);
            ficou << aberta(*p, QStringLiteral("Tcad_produto"));
        }
        testsupport::Grava(*op);
        sair(*op, QStringLiteral("Tcad_produto"));
    }
    const bool fechou = !aberta(*p, QStringLiteral("Tcad_produto"));
    termina(p, *op);

    ASSERT_TRUE(problemas().isEmpty()) << problemas().join('\n').toStdString();
    const QString pede = QStringLiteral("É necessário Gravar ou Cancelar a operação.");
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("Alteração Estoque"), pede, pede}));
    EXPECT_EQ(ficou, (QList<bool>{true, true}));
    EXPECT_TRUE(fechou);
    EXPECT_EQ(consulta(QStringLiteral("SELECT SALDO_ATU FROM ACADPROD WHERE CODIGO = '000123'")),
              QStringList{QStringLiteral("7.5")});
}

// The codes a new shop types on its receivables are read whole in their fields, the list button beside the
// text and not over it: the customer 000001 of a title being included, the cash account 1.01.001 on
// "3 Pagamentos".
TEST_F(LivrosDaLojaTest, CodigosInteirosNasContasAReceber) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("códigos inteiros"));
    QList<QJsonObject> campos;
    p->menu({QStringLiteral("Financeiro"), QStringLiteral("Contas a Receber")});
    if (op->tela(QStringLiteral("TCtas_receber"))) {
        op->clica(QStringLiteral("Incluir"));
        op->foco(QStringLiteral("DBEdit_ntfiscal"));
        op->teclas(QStringLiteral("700{Enter}{Enter}1{Enter}"));
        op->semCaixas(300);
        campos << p->widget(QStringLiteral("DBEdit_cliente"));
        op->clica(QStringLiteral("DBEdit_documento"));
        op->teclas(QStringLiteral("700/1{Enter}"));
        op->foco(QStringLiteral("DBEdit_dtnota"));
        op->teclas(QStringLiteral("{Home}") + dia(0) + QStringLiteral("{Enter}{Home}") + dia(30) +
                   QStringLiteral("{Enter}50{Enter}"));
        op->clica(QStringLiteral("bbtn_grava"));
        op->semCaixas(500);
        op->clica(QStringLiteral("Manutenção"));
        op->semCaixas(300);
        op->clica(QStringLiteral("3 Pagamentos"));
        if (op->foco(QStringLiteral("wwDBLookupCombo_conta2"))) {
            op->teclas(QStringLiteral("1.01.001{Enter}"));
            op->semCaixas(300);
            campos << p->widget(QStringLiteral("wwDBLookupCombo_conta2"));
        }
        op->clica(QStringLiteral("bbtn_grava"));
        op->semCaixas(500);
        sair(*op, QStringLiteral("TCtas_receber"));
    }
    termina(p, *op);

    ASSERT_TRUE(problemas().isEmpty()) << problemas().join('\n').toStdString();
    ASSERT_EQ(campos.size(), 2);
    for (const QJsonObject& c : campos)
        EXPECT_TRUE(c.value(QStringLiteral("inteiro")).toBool())
            << c.value(QStringLiteral("nome")).toString().toStdString() << " shows part of "
            << c.value(QStringLiteral("texto")).toString().toStdString();
    EXPECT_EQ(campos.value(0).value(QStringLiteral("texto")).toString(), QStringLiteral("000001"));
    EXPECT_EQ(campos.value(1).value(QStringLiteral("texto")).toString(), QStringLiteral("1.01.001"));
}

// A new customer's "Cidade" offers the shop's own town when the clerk comes to it: a town typed there takes
// its place (never written after it), and Enter alone keeps the shop's.
TEST_F(LivrosDaLojaTest, CidadeDigitadaNoClienteSubstituiADaLoja) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("cidade do cliente"));
    p->menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    if (op->foco(QStringLiteral("RAZAO_SOCIAL"))) {
        op->preenche(QStringLiteral("CIDADE"), QStringLiteral("BLUMENAU"));
        op->clica(QStringLiteral("Grava"));
        op->clica(QStringLiteral("Sair"));
    }
    op->semCaixas();
    p->clica(QStringLiteral("Clientes"));
    if (op->tela(QStringLiteral("TCad_Clientes"))) {
        for (const auto& [codigo, nome, cidade] :
             {std::tuple{"2", "MERCADO SUL", "PORTO ALEGRE"}, std::tuple{"3", "CLIENTE DA CIDADE", ""}}) {
            if (!testsupport::Incluir(*op, QLatin1String(codigo), QStringLiteral("DBEdit_NOME"))) break;
            op->teclas(QLatin1String(nome) + QStringLiteral("{Enter}RUA X 10{Enter}CENTRO{Enter}"));
            if (op->foco(QStringLiteral("DBEdit_CIDADE")))
                op->teclas(QString::fromUtf8(cidade) + QStringLiteral("{Enter}"));
            testsupport::Grava(*op);
        }
        sair(*op, QStringLiteral("TCad_Clientes"));
    }
    termina(p, *op);

    ASSERT_TRUE(problemas().isEmpty()) << problemas().join('\n').toStdString();
    EXPECT_EQ(consulta(QStringLiteral(
                  "SELECT CODIGO, CIDADE FROM ACADCLIE WHERE CODIGO > '000001' ORDER BY CODIGO")),
              (QStringList{QStringLiteral("000002|PORTO ALEGRE"), QStringLiteral("000003|BLUMENAU")}));
}

// "Relatórios > Estatísticas > Notas Fiscais" of today.
QByteArray relacaoDeNotas(Operador& op, const QString& raiz) {
    return relatorioDoPeriodo(
        op, raiz, {QStringLiteral("Relatórios"), QStringLiteral("Estatísticas"), QStringLiteral("Notas Fiscais")},
        dia(0), dia(0), false, QStringLiteral("relacao-de-notas"));
}

// From order to nota on a new shop, in one run: goods bought (10 sacks of rice, 10 bottles of oil), an
// order of 2 sacks at 25,88 with 10 % off and 3 bottles at 7,35 (46,58 + 22,05 = 68,63), made into a nota
// under the code typed for it and printed. The nota keeps the code and the order's total after printing,
// the goods leave the stock (8 and 7), and every balance is the sum of its movements.
TEST_F(LivrosDaLojaTest, PedidoComDescontoViraNotaEBaixaOEstoque) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("compra"));
    compra(*op);
    op->etapa = QStringLiteral("tipo de pagamento");
    testsupport::CadastraTipoDePagamento(*op, QStringLiteral("DINHEIRO"));
    op->etapa = QStringLiteral("pedido");
    pedido(*op, {{QStringLiteral("123"), QStringLiteral("2"), QStringLiteral("10")},
                 {QStringLiteral("654"), QStringLiteral("3"), QStringLiteral("0")}});
    op->etapa = QStringLiteral("pedido na nota");
    pedidoNaNota(*op, QStringLiteral("P00001"), QStringLiteral("5102"));
    const QString impresso = QString::fromLatin1(lido(raiz() + QStringLiteral("/saidas/LPT1.prn")));
    op->etapa = QStringLiteral("relação de notas");
    const QString relacao = QString::fromLatin1(relacaoDeNotas(*op, raiz()));
    termina(p, *op);

    QStringList tudo = problemas() + conferencia::ConfereLivros(raiz());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
    EXPECT_EQ(consulta(QStringLiteral("SELECT VLR_TOTAL FROM ACADPEDD WHERE CODIGO = 'P00001'")),
              QStringList{QStringLiteral("68.63")});
    // The nota keeps the order's seller, and the customer's name.
    EXPECT_EQ(consulta(QStringLiteral(
                  "SELECT SER_NOTA, CFOP, TOT_NOTA, VENDEDOR, NOME_CLI FROM VENDDEVO WHERE PEDD_IMP = 'P00001'")),
              QStringList{QStringLiteral("1|5102|68.63|000001|JOSE DA SILVA")});
    EXPECT_EQ(consulta(QStringLiteral(
                  "SELECT CODIGO, SALDO_ATU FROM ACADPROD WHERE CODIGO IN ('000123', '000654') ORDER BY 1")),
              (QStringList{QStringLiteral("000123|8"), QStringLiteral("000654|7")}));
    EXPECT_TRUE(impresso.contains(QStringLiteral("68,63"))) << impresso.toStdString();
    // The sales listing agrees with the nota: its total, and the ICMS of each rate the nota printed (2,65 at
    // 12 %, and 3,62 at 7 %, a rate the listing has no column of its own for).
    for (const char* valor : {"68,63", "2,65", "51,76", "3,62"})
        EXPECT_TRUE(relacao.contains(QLatin1String(valor))) << valor << '\n' << relacao.toStdString();
}

// A new shop has no stock yet: on "Pedidos/Ordem Serviço" the shop's stock question answered "Não" keeps
// the line with the quantity typed, and is not asked again until the quantity changes.
TEST_F(LivrosDaLojaTest, PedidoSemEstoqueMantidoComNao) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("tipo de pagamento"));
    testsupport::CadastraTipoDePagamento(*op, QStringLiteral("DINHEIRO"));
    op->etapa = QStringLiteral("pedido sem estoque");
    ASSERT_TRUE(novoPedido(*op));
    op->clica(QStringLiteral("Edit_Produto"));
    op->teclas(QStringLiteral("123{Enter}{Enter}5{Enter}"));
    const QString pergunta = QStringLiteral("Quantidade Não Disponível na Loja!");
    EXPECT_TRUE(op->caixa(pergunta, QStringLiteral("Não")));
    // Back in the quantity with the 5 kept; another quantity is a new question.
    ASSERT_TRUE(op->foco(QStringLiteral("Edit_Quantidade")));
    EXPECT_EQ(p->texto(QStringLiteral("Edit_Quantidade")), QStringLiteral("5"));
    op->teclas(QStringLiteral("3{Enter}"));
    EXPECT_TRUE(op->caixa(pergunta, QStringLiteral("Não")));
    ASSERT_TRUE(op->foco(QStringLiteral("Edit_Quantidade")));
    // The quantity kept, leaving it goes on to the price and the discount, which store the line.
    op->teclas(QStringLiteral("{Enter}"));
    EXPECT_TRUE(op->foco(QStringLiteral("Edit_Valor"), 3000));
    op->teclas(QStringLiteral("{Enter}0{Enter}"));
    EXPECT_TRUE(op->foco(QStringLiteral("Edit_Produto"), 3000));
    op->clica(QStringLiteral("Bbtn_grava"));
    op->semCaixas(500);
    sair(*op, QStringLiteral("TPedd_OS"));
    termina(p, *op);

    EXPECT_TRUE(problemas().isEmpty()) << problemas().join('\n').toStdString();
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT COD_PRODUTO, QUANTIDADE FROM PEDDITEM WHERE PEDIDO = 'P00001'")),
        QStringList{QStringLiteral("000123|3")});
}

} // namespace livros

namespace livros {

// "Pedidos das Cargas": an order of the load under the number the screen proposes, for customer 1 and
// seller 1, its lines (product and quantity, at the product's price), "Emi. Nota" and the payment form
// (empty: none), then "&Grava".
void pedidoDaCarga(Operador& op, const QString& carga, const QList<std::pair<QString, QString>>& linhas,
                   const QString& emiteNota, const QString& forma) {
    op.programa.menu({QStringLiteral("Movimentação"), QStringLiteral("Pedidos das Cargas")});
    if (!op.tela(QStringLiteral("TFPedidos"))) return;
    op.clica(QStringLiteral("Bbtn_incluir"));
    if (!op.foco(QStringLiteral("Edit1"))) return;
    op.teclas(carga + QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("Edit_codigo"))) return;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_data"))) return;
    op.preenche(QStringLiteral("cliente"), QStringLiteral("1{Tab}"));
    op.semCaixas(300);
    op.preenche(QStringLiteral("wwDBLCD_vendedor"), QStringLiteral("1{Tab}"));
    op.clica(QStringLiteral("DBEdit_data"));
    op.teclas(QStringLiteral("{Enter}"));
    for (const auto& [produto, quantidade] : linhas) {
        if (!op.foco(QStringLiteral("Edit_Produto"))) return;
        op.teclas(produto + QStringLiteral("{Enter}"));
        if (!op.foco(QStringLiteral("Edit_Quantidade"))) return;
        op.teclas(quantidade + QStringLiteral("{Enter}"));
    }
    op.preenche(QStringLiteral("DBEdit_emitido"), QStringLiteral("{Shift+End}") + emiteNota);
    op.preenche(QStringLiteral("wwDBLCD_formapagto"), forma + QStringLiteral("{Enter}"));
    op.foco(QStringLiteral("Bbtn_grava"));
    foto(op, QStringLiteral("pedido-da-carga"));
    op.clica(QStringLiteral("Bbtn_grava"));
    op.semCaixas(500);
    sair(op, QStringLiteral("TFPedidos"));
}

// "Configura Nota/Bloqueto/Duplicata": a nota layout of the fields the screen proposes.
void ConfiguraLayoutDaNota(Operador& op, const QString& nome) {
    op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Configura Nota/Bloqueto/Duplicata")});
    if (!abriu(op, "TCad_NotasConfig")) {
        op.nota(QStringLiteral("a configuração da nota não abriu"));
        return;
    }
    op.clica(QStringLiteral("Bbtn_incluir"));
    op.preenche(QStringLiteral("Edit_nome"), nome + QStringLiteral("{Tab}"));
    if (!op.foco(QStringLiteral("DBEdit_DESCRICAO"))) return;
    op.teclas(QStringLiteral("NOTA DA CARGA"));
    op.clica(QStringLiteral("Bbtn_geraNota"));
    foto(op, QStringLiteral("layout-da-nota"));
    op.clica(QStringLiteral("Bbtn_grava"));
    op.semCaixas(300);
    op.clica(QStringLiteral("Sair"));
    op.semCaixas(300);
}

// The shop's first series changed, and the print layout of both series.
void SerieELayout(Operador& op, const QString& serie, const QString& layout) {
    op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    if (!op.foco(QStringLiteral("RAZAO_SOCIAL"))) return;
    op.clica(QStringLiteral("Parâmetros do Sistema"));
    op.preenche(QStringLiteral("SERIE1"), QStringLiteral("{Shift+End}") + serie);
    for (const QString& campo : {QStringLiteral("PATHNTCONS"), QStringLiteral("PATHNTA1")})
        op.preenche(campo, QStringLiteral("{Shift+End}") + layout + QStringLiteral("{Tab}"));
    op.clica(QStringLiteral("Sair"));
    op.semCaixas();
}

// "Notas Fiscais da Carga": the load imported with the settings "Configurações da Nota" proposes; then
// each nota of the load opened from the list, printed on the Windows printer (here the PDF file
// saidas/pagina.pdf of the shop's folder, kept as nota-carga-N.pdf) and recorded.
// The notas' numbers and series as the list shows them after printing.
QList<std::pair<QString, QString>> notasDaCarga(Operador& op, const QString& raiz, const QString& carga) {
    Programa& p = op.programa;
    p.menu({QStringLiteral("Movimentação"), QStringLiteral("Notas Fiscais da Carga")});
    if (!op.tela(QStringLiteral("Tfvendascargas"))) return {};
    op.preenche(QStringLiteral("Carga"), carga + QStringLiteral("{Enter}"));
    if (abriu(op, "ConfNota")) {
        foto(op, QStringLiteral("carga-configuracoes"));
        op.clica(QStringLiteral("BitBtn1"));
    } else {
        op.nota(QStringLiteral("\"Configurações da Nota\" não abriu"));
    }
    op.caixa(QStringLiteral("Carga Importada"));
    op.foco(QStringLiteral("bbtn_incluir"));
    foto(op, QStringLiteral("carga-importada"));
    // The list: "Controle", "Carga", "Nota Fiscal", "Série"...
    const auto daCarga = [&p, &carga] {
        QList<int> linhas;
        const QList<QStringList> g = p.grade(QStringLiteral("wwDBGrid1"));
        for (int i = 0; i < g.size(); ++i)
            if (g[i].value(1).trimmed() == carga) linhas << i;
        return linhas;
    };
    int n = 0;
    for (int linha : daCarga()) {
        p.clicaCelula(QStringLiteral("wwDBGrid1"), linha, 0);
        op.clica(QStringLiteral("Manutenção"));
        if (!op.foco(QStringLiteral("wwDBLCD_cliente"))) continue;
        foto(op, QStringLiteral("carga-nota-%1").arg(++n));
        op.clica(QStringLiteral("BBtn_ImpNF"));
        if (abriu(op, "Tela_ImprNotaCargas")) {
            const QString pagina = raiz + QStringLiteral("/saidas/pagina.pdf");
            QFile::remove(pagina);
            op.clica(QStringLiteral("BitBtn1"));
            op.semCaixas(500);
            if (!QFile::rename(pagina, raiz + QStringLiteral("/saidas/nota-carga-%1.pdf").arg(n)))
                op.nota(QStringLiteral("a nota %1 da carga não chegou à impressão").arg(n));
        } else {
            op.nota(QStringLiteral("a impressão da nota %1 da carga não abriu").arg(n));
        }
        op.semCaixas(300);
        op.clica(QStringLiteral("bbtn_grava"));
        op.foco(QStringLiteral("bbtn_incluir"));
    }
    QList<std::pair<QString, QString>> notas;
    const QList<QStringList> g = p.grade(QStringLiteral("wwDBGrid1"));
    for (int linha : daCarga())
        notas.append({g[linha].value(2).trimmed(), g[linha].value(3).trimmed()});
    sair(op, QStringLiteral("Tfvendascargas"));
    return notas;
}

// "Fechamento de Vendas": the shipment and the sale notas typed into their grids, the return's fiscal code,
// "&Geração".
void fechamento(Operador& op, const QList<std::pair<QString, QString>>& remessas,
                const QList<std::pair<QString, QString>>& vendas, const QString& cfop) {
    Programa& p = op.programa;
    p.menu({QStringLiteral("Financeiro"), QStringLiteral("Fechamento de Vendas")});
    if (!op.tela(QStringLiteral("TFech_manifesto"))) return;
    const auto digita = [&p](const char* grade, const QList<std::pair<QString, QString>>& notas) {
        for (int i = 0; i < notas.size(); ++i) {
            p.clicaCelula(QLatin1String(grade), i, 0);
            p.teclas(notas[i].first + QStringLiteral("{Enter}"));
            p.clicaCelula(QLatin1String(grade), i, 1);
            p.teclas(notas[i].second + QStringLiteral("{Enter}"));
        }
    };
    digita("GridRemessas", remessas);
    digita("GridVendas", vendas);
    op.preenche(QStringLiteral("MEdit_cfop"), cfop + QStringLiteral("{Tab}"));
    foto(op, QStringLiteral("fechamento"));
    op.clica(QStringLiteral("BBtn_geracao"));
    op.caixa(QStringLiteral("Processo Finalizado."));
    sair(op, QStringLiteral("TFech_manifesto"));
}

// "Relatório de Cargas", "Planilha da Carga" of the load, printed from its preview to the text printer's
// file; what the file received.
QByteArray planilhaDaCarga(Operador& op, const QString& raiz, const QString& carga) {
    const QString saida = raiz + QStringLiteral("/saidas/LPT1.prn");
    QFile::remove(saida);
    op.programa.menu({QStringLiteral("Relatórios"), QStringLiteral("Relatório de Cargas")});
    if (!op.foco(QStringLiteral("Carga"))) return {};
    op.teclas(carga);
    op.clica(QStringLiteral("Planilha da Carga"));
    op.clica(QStringLiteral("Bbtn_gerar"));
    imprimeAPrevia(op, QStringLiteral("planilha-da-carga"));
    op.semCaixas(300);
    op.clica(QStringLiteral("Bbtn_sair"));
    op.semCaixas(300);
    return lido(saida);
}

// A load on a new shop: 20 bars of soap (18 % ICMS) and 20 bottles of oil (12 %) bought; 20 soaps and 10
// oils shipped on a nota of the shop's first series, now "M10", for the trip (5904); two orders of load 1
// typed on their screen (10 soaps and 4 oils without a payment form, to issue a nota; 5 soaps and 2 oils in
// three terms, without one); the load imported (codes 5120 and 5121, sales on the trip, which move no
// stock) and its notas printed; the manifest closed with a return (1904) of 5 soaps and 4 oils.
void cargaFechadaComRetorno(Operador& op, const QString& raiz) {
    op.etapa = QStringLiteral("compra");
    compra(op,
           {{QStringLiteral("456"), QStringLiteral("20"), QStringLiteral("1")},
            {QStringLiteral("654"), QStringLiteral("20"), QStringLiteral("5")}},
           QStringLiteral("120"));
    op.etapa = QStringLiteral("códigos da carga");
    CadastraCodigos(op, {{"5904", "REMESSA PARA VENDA FORA", "Saída"},
                         {"5120", "VENDA FORA DO ESTABELECIMENTO", "Saída", true},
                         {"5121", "VENDA FORA DO ESTABELECIMENTO A PRAZO", "Saída", true},
                         {"1904", "RETORNO DE REMESSA", "Devolução"}});
    // The load's notas to issue are of the shop's first series, printed on a layout of their own.
    op.etapa = QStringLiteral("layout das notas");
    ConfiguraLayoutDaNota(op, QStringLiteral("CARGA"));
    op.etapa = QStringLiteral("série das notas");
    SerieELayout(op, QStringLiteral("M10"), QStringLiteral("CARGA"));
    op.etapa = QStringLiteral("remessa");
    QString remessa;
    op.programa.menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções")});
    if (op.tela(QStringLiteral("TVenda_devol"))) {
        if (iniciaNota(op, {.serie = QStringLiteral("M10"), .cfop = QStringLiteral("5904")})) {
            itemDaNota(op, QStringLiteral("456"), QStringLiteral("20"));
            itemDaNota(op, QStringLiteral("654"), QStringLiteral("10"));
            op.teclas(QStringLiteral("{Enter}"));
            faturaEGrava(op, false);
            remessa = imprimeANota(op, QStringLiteral("remessa-texto"));
        }
        sair(op, QStringLiteral("TVenda_devol"));
    }
    op.etapa = QStringLiteral("pedidos da carga");
    pedidoDaCarga(
        op, QStringLiteral("1"),
        {{QStringLiteral("456"), QStringLiteral("10")}, {QStringLiteral("654"), QStringLiteral("4")}},
        QStringLiteral("S"), {});
    pedidoDaCarga(
        op, QStringLiteral("1"),
        {{QStringLiteral("456"), QStringLiteral("5")}, {QStringLiteral("654"), QStringLiteral("2")}},
        QStringLiteral("N"), QStringLiteral("3"));
    op.etapa = QStringLiteral("notas da carga");
    const QList<std::pair<QString, QString>> vendas = notasDaCarga(op, raiz, QStringLiteral("1"));
    op.etapa = QStringLiteral("fechamento");
    fechamento(op, {{remessa, QStringLiteral("M10")}}, vendas, QStringLiteral("1904"));
}

// The load above, in one run on a new shop. Each line is taxed at its product's rate;
// the notas' ICMS is their lines'; the stock is what was bought, less the shipment, plus the return; the
// notas listing, the sales by product and the load's sheet add up to the notas they list.
TEST_F(LivrosDaLojaTest, CargaDeDoisPedidosFechaComRetorno) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("compra"));
    cargaFechadaComRetorno(*op, raiz());
    op->etapa = QStringLiteral("relatórios");
    const QString relacao = QString::fromLatin1(relacaoDeNotas(*op, raiz()));
    const QString porProduto = QString::fromLatin1(relatorioDoPeriodo(
        *op, raiz(),
        {QStringLiteral("Relatórios"), QStringLiteral("Movimentação"), QStringLiteral("Vendas"),
         QStringLiteral("Vendas por Produto")},
        dia(0), dia(0), true, QStringLiteral("vendas-por-produto")));
    const QString planilha = QString::fromLatin1(planilhaDaCarga(*op, raiz(), QStringLiteral("1")));
    termina(p, *op);

    QStringList tudo = problemas() + conferencia::ConfereLivros(raiz());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
    // Every line at its product's own rate, and every nota's ICMS the sum of its lines'.
    EXPECT_EQ(consulta(QStringLiteral("SELECT DISTINCT COD_PRODUTO, PERC_ICMS FROM VENDITEM ORDER BY 1")),
              (QStringList{QStringLiteral("000456|18"), QStringLiteral("000654|12")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT CONTROLE FROM VENDDEVO v WHERE ABS(VL_ICM - (SELECT SUM(VL_ICMS) "
                                      "FROM VENDITEM i WHERE i.CONTROLE = v.CONTROLE)) > 0.001")),
              QStringList{});
    // The load's two notas: 49,30 with 3,58 + 3,53 of ICMS, of the first series; 24,65 with 1,79 + 1,76, on
    // terms, of the series "SF" with its three receivables. Both used in the closing, as the shipment, and
    // both keep their order's seller after being opened and printed (the customer has none).
    EXPECT_EQ(consulta(QStringLiteral("SELECT SER_NOTA, TOT_NOTA, VL_ICM, DE_MANIF, VENDEDOR FROM VENDDEVO "
                                      "WHERE CARGA = 1 ORDER BY CONTROLE")),
              (QStringList{QStringLiteral("M10|49.3|7.11|Sim|000001"), QStringLiteral("SF|24.65|3.55|Sim|000001")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*), SUM(VALOR) FROM CTARECEB")),
              QStringList{QStringLiteral("3|24.65")});
    // The return: what was shipped and not sold, at the shipment's prices.
    EXPECT_EQ(consulta(QStringLiteral("SELECT i.COD_PRODUTO, i.QUANTIDADE, v.TOT_NOTA, v.VL_ICM FROM VENDDEVO v "
                                      "JOIN VENDITEM i ON i.CONTROLE = v.CONTROLE WHERE v.CFOP = '1.90.4' "
                                      "ORDER BY 1")),
              (QStringList{QStringLiteral("000456|5|39.35|5.32"), QStringLiteral("000654|4|39.35|5.32")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM VENDDEVO WHERE DE_MANIF = 'Sim'")),
              QStringList{QStringLiteral("3")});
    // Bought, less the shipment, plus the return; the load's sales on the trip move no stock.
    EXPECT_EQ(consulta(QStringLiteral(
                  "SELECT CODIGO, SALDO_ATU FROM ACADPROD WHERE CODIGO IN ('000456', '000654') ORDER BY 1")),
              (QStringList{QStringLiteral("000456|5"), QStringLiteral("000654|14")}));
    // Each report's totals are the sums of the documents it lists: the notas listing and the sales by
    // product list every nota of the day (the shipment and the return included, as their queries have it),
    // the sheet the load's notas.
    const auto valor = [this](const QString& sql) {
        return consulta(QStringLiteral("SELECT printf('%.2f', (") + sql + QStringLiteral("))"))
            .value(0)
            .replace(QLatin1Char('.'), QLatin1Char(','));
    };
    const QString notas = valor(QStringLiteral("SELECT SUM(TOT_NOTA) FROM VENDDEVO"));
    const QString icms12 = valor(QStringLiteral("SELECT SUM(VL_ICMS) FROM VENDITEM WHERE PERC_ICMS = 12"));
    const QString icms18 = valor(QStringLiteral("SELECT SUM(VL_ICMS) FROM VENDITEM WHERE PERC_ICMS = 18"));
    const QString icms = valor(QStringLiteral("SELECT SUM(VL_ICMS) FROM VENDITEM"));
    const QString itens = valor(QStringLiteral("SELECT SUM(VL_TOTAL) FROM VENDITEM"));
    const QString carga = valor(QStringLiteral("SELECT SUM(TOT_NOTA) FROM VENDDEVO WHERE CARGA = 1"));
    EXPECT_EQ(notas, QStringLiteral("226,60"));
    EXPECT_EQ(carga, QStringLiteral("73,95"));
    for (const QString& v : {notas, icms12, icms18})
        EXPECT_TRUE(relacao.contains(v)) << v.toStdString() << '\n' << relacao.toStdString();
    for (const QString& v : {itens, icms})
        EXPECT_TRUE(porProduto.contains(v)) << v.toStdString() << '\n' << porProduto.toStdString();
    EXPECT_TRUE(planilha.contains(QStringLiteral("TOTAL DA CARGA")) && planilha.contains(carga))
        << planilha.toStdString();
    for (int n : {1, 2})
        EXPECT_TRUE(QFile::exists(raiz() + QStringLiteral("/saidas/nota-carga-%1.pdf").arg(n))) << n;
}

namespace {

// A load's nota of two bottles of oil in three installments (14,70) imported, opened from the list and given
// 5,00 of freight on "Dados Complementares", not recorded; `gravado` read into `antes` once imported.
bool freteNaNotaDaCarga(Operador& op, const std::function<QStringList()>& gravado, QStringList& antes) {
    // A new shop has no stock: its sales go below zero.
    testsupport::PermiteEstoqueNegativo(op);
    CadastraCodigos(op, {{"5120", "VENDA FORA DO ESTABELECIMENTO", "Saída", true},
                         {"5121", "VENDA FORA DO ESTABELECIMENTO A PRAZO", "Saída", true}});
    pedidoDaCarga(op, QStringLiteral("1"), {{QStringLiteral("654"), QStringLiteral("2")}},
                  QStringLiteral("N"), QStringLiteral("3"));
    op.programa.menu({QStringLiteral("Movimentação"), QStringLiteral("Notas Fiscais da Carga")});
    if (!op.tela(QStringLiteral("Tfvendascargas"))) return false;
    op.preenche(QStringLiteral("Carga"), QStringLiteral("1{Enter}"));
    if (abriu(op, "ConfNota")) op.clica(QStringLiteral("BitBtn1"));
    op.caixa(QStringLiteral("Carga Importada"));
    op.foco(QStringLiteral("bbtn_incluir"));
    antes = gravado();
    op.programa.clicaCelula(QStringLiteral("wwDBGrid1"), 0, 0);
    op.clica(QStringLiteral("Manutenção"));
    op.foco(QStringLiteral("wwDBLCD_cliente"));
    op.clica(QStringLiteral("2 Dados Complementares"));
    op.preenche(QStringLiteral("DBEdit_frete"), QStringLiteral("{Home}{Shift+End}5{Tab}"));
    op.semCaixas(300);
    return true;
}

} // namespace

QStringList LivrosDaLojaTest::gravadoDaCarga() const {
    return consulta(QStringLiteral("SELECT TOT_NOTA, VL_FRETE FROM VENDDEVO")) +
           consulta(QStringLiteral("SELECT DOCUMENTO, VALOR FROM CTARECEB ORDER BY 1"));
}

void LivrosDaLojaTest::confereFreteGravado(QStringList tudo) const {
    EXPECT_EQ(consulta(QStringLiteral("SELECT v.TOT_NOTA, v.VL_FRETE, COUNT(*), ROUND(SUM(r.VALOR), 2) FROM "
                                      "CTARECEB r JOIN VENDDEVO v ON v.CONTROLE = r.CONTROLE GROUP BY "
                                      "v.TOT_NOTA, v.VL_FRETE")),
              QStringList{QStringLiteral("19.7|5|3|19.7")});
    tudo << conferencia::ConfereLivros(raiz());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
}

// A load's nota of two bottles of oil in three installments (14,70), opened and given 5,00 of freight: its
// installments no longer add up to the total it is recorded with, so "&Grava" and "&Imprime " (the grid
// never entered) refuse it with "Parcelas não conferem com total da nota...", back on "Faturamento" in the
// grid, nothing recorded or printed. The last installment typed up to 9,90, it records at 19,70.
TEST_F(LivrosDaLojaTest, NotaDaCargaComFreteNaoGravaParcelasDeOutroTotal) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("nota da carga com frete"));
    const auto gravado = [this] { return gravadoDaCarga(); };
    QStringList antes, recusas;
    QList<QStringList> recusada;
    bool gravou = false;
    if (freteNaNotaDaCarga(*op, gravado, antes)) {
        recusada = GravaEImprime(*op, recusas, [&] {
            return gravado() + QStringList{QString::number(op->foco(QStringLiteral("wwDBGrid3"), 3000)),
                                           QString::number(aberta(*p, QStringLiteral("Tfvendascargas")))};
        });
        gravou = ParcelaDigitadaEGravada(*op, 2, QStringLiteral("9,90"));
        sair(*op, QStringLiteral("Tfvendascargas"));
    }
    termina(p, *op);

    QStringList tudo = problemas();
    EXPECT_EQ(antes, (QStringList{QStringLiteral("14.7|"), QStringLiteral("000001/1|4.9"),
                                  QStringLiteral("000001/2|4.9"), QStringLiteral("000001/3|4.9")}));
    ConfereRecusas(recusas, recusada, antes + QStringList{QStringLiteral("1"), QStringLiteral("1")});
    EXPECT_TRUE(gravou);
    confereFreteGravado(tudo);
}

// The same nota given its freight, then the window's × clicked: refused as "&Sair" refuses it, "Parcelas não
// conferem com total da nota...", the screen kept on "Faturamento" in the grid and the nota stored as it
// was. The last installment typed up to 9,90 and the × clicked from the grid: it closes with the nota
// recorded at 19,70.
TEST_F(LivrosDaLojaTest, NotaDaCargaComFreteFechadaPelaJanelaConfereAsParcelas) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("nota da carga com frete fechada pela janela"));
    QStringList antes;
    FechoPelaJanela fecho;
    const auto gravado = [this] { return gravadoDaCarga(); };
    if (freteNaNotaDaCarga(*op, gravado, antes))
        fecho = FechaPelaJanela(*op, QStringLiteral("Tfvendascargas"), gravado, QStringLiteral("9,90"),
                                QStringLiteral("nota-da-carga-com-frete-ao-fechar"));
    termina(p, *op);

    QStringList tudo = problemas();
    EXPECT_EQ(antes, (QStringList{QStringLiteral("14.7|"), QStringLiteral("000001/1|4.9"),
                                  QStringLiteral("000001/2|4.9"), QStringLiteral("000001/3|4.9")}));
    ConfereFechoRecusado(fecho, antes);
    confereFreteGravado(tudo);
}

} // namespace livros

// ---------------------------------------------------------------- the Kord edition's nota screen

namespace livros {


// The boxes open now, each noted in `vistas` as it read and answered: a message with "OK", an input box with
// `entrada` typed. A question is left for the step that expects it.
void respondeCaixas(Programa& p, QStringList& vistas, const QString& entrada) {
    for (int vez = 0; vez < 5; ++vez) {
        const QJsonObject modal = p.estado().value(QStringLiteral("modal")).toObject();
        const QString classe = modal.value(QStringLiteral("classe")).toString();
        if (classe == QLatin1String("QInputDialog")) {
            vistas << modal.value(QStringLiteral("titulo")).toString();
            p.teclas(QStringLiteral("{Home}{Shift+End}") + entrada + QStringLiteral("{Enter}"));
        } else if (classe == QLatin1String("QMessageBox")) {
            bool ok = false;
            for (const QJsonValue& b : modal.value(QStringLiteral("botoes")).toArray())
                ok = ok || b.toObject().value(QStringLiteral("texto")).toString() == QLatin1String("OK");
            if (!ok) return;
            vistas << testsupport::TextoDaCaixa(modal);
            p.clica(QStringLiteral("OK"));
        } else {
            return;
        }
    }
}

bool esperaCaixa(Programa& p, int ms) {
    return p.espera([](const QJsonObject& s) { return s.contains(QStringLiteral("modal")); }, ms);
}

bool aberta(Programa& p, const QString& tela) {
    p.espera([](const QJsonObject& s) { return !s.contains(QStringLiteral("modal")); }, 2000);
    for (const QJsonValue& t : p.estado().value(QStringLiteral("telas")).toArray())
        if (t.toObject().value(QStringLiteral("nome")).toString() == tela) return true;
    return false;
}

// The main window's "Nota Fiscal": the edition's screen, on its list.
bool AbreKord(Operador& op) {
    op.programa.clica(QStringLiteral("BitBtn8"));
    return op.tela(QStringLiteral("Venda_devolKord")) && op.foco(QStringLiteral("bbtn_incluir"));
}

// "&Incluir" in the process chosen ("Nota Fiscal", "Contra Nota"): today's date as proposed, the series and,
// for a series other than the shop's, the number; the header's "Principal" then takes the focus.
bool IniciaKord(Operador& op, const QString& processo, const QString& serie, const QString& numero) {
    op.clica(QStringLiteral("RG_Processo/") + processo);
    op.clica(QStringLiteral("bbtn_incluir"));
    if (!op.foco(QStringLiteral("MEdit_dtnota"))) return false;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("MEdit_serie"))) return false;
    op.teclas(QStringLiteral("{Home}{Shift+End}") + serie + QStringLiteral("{Enter}"));
    if (!numero.isEmpty()) {
        if (!op.foco(QStringLiteral("Edit_nota"))) return false;
        op.teclas(numero + QStringLiteral("{Enter}"));
    }
    return op.foco(QStringLiteral("wwDBLCD_cliente"));
}

// The partner, seller, fiscal code and payment form on "Principal", the cash account as proposed, then
// "Dados Complementares" passed with Enter down to the carrier and the plate, which open "Produtos".
bool CabecalhoKord(Operador& op, const QString& parceiro, const QString& cfop, const QString& forma) {
    op.teclas(parceiro + QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_nomecli"))) return false;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_vendedor"))) return false;
    op.teclas(QStringLiteral("1{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_cfop"))) return false;
    op.teclas(cfop + QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_formapagto"))) return false;
    op.teclas(forma + QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("wwDBLCD_CtaCx"))) return false;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_dtsaida"))) return false;
    op.teclas(QStringLiteral("{Enter}{Enter}1{Enter}{Enter}{Enter}S{Enter}{Enter}{Enter}{Enter}{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_obser"))) return false;
    op.teclas(QStringLiteral("{Tab}{Tab}"));
    if (!op.foco(QStringLiteral("wwDBLCD_transp"))) return false;
    op.teclas(QStringLiteral("{Enter}{Enter}"));
    return op.foco(QStringLiteral("Edit_Produto"));
}

// One item typed: product, quantity, the price as proposed, no discount; the serial number typed when asked.
// The boxes met on the way are added to `vistas`; false when the item did not come back to the product.
bool ItemKord(Operador& op, QStringList& vistas, const QString& produto, const QString& quantidade,
              const QString& serie, const QString& preco) {
    Programa& p = op.programa;
    op.teclas(produto + QStringLiteral("{Enter}"));
    respondeCaixas(p, vistas);
    if (!op.foco(QStringLiteral("DBEdit_quantidade"))) return false;
    op.teclas(QStringLiteral("{Home}{Shift+End}") + quantidade + QStringLiteral("{Enter}"));
    respondeCaixas(p, vistas);
    if (p.foco() == QLatin1String("Edit_Produto")) return false; // refused
    if (!op.foco(QStringLiteral("DBEdit_vlrunitario"))) return false;
    op.teclas((preco.isEmpty() ? QString() : QStringLiteral("{Home}{Shift+End}") + preco) +
              QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_percdesc"))) return false;
    op.teclas(QStringLiteral("{Enter}"));
    if (!op.foco(QStringLiteral("DBEdit_vlrdesconto"))) return false;
    op.teclas(QStringLiteral("{Enter}"));
    respondeCaixas(p, vistas, serie);
    return p.foco() == QLatin1String("Edit_Produto");
}

// "&Imprime ": the nota numbered and the edition's print dialog, its "&OK" printing on the layout of the
// nota's series (a new shop has none configured: the dialog says so and nothing prints).
void EmiteKord(Operador& op, const QString& fotoDoDialogo) {
    Programa& p = op.programa;
    op.clica(QStringLiteral("BBtn_ImpNF"));
    bool aberto = false;
    for (int vez = 0; vez < 100 && !aberto; ++vez) {
        aberto = p.widget(QStringLiteral("NeatoMeter1")).value(QStringLiteral("visivel")).toBool();
        if (!aberto) QThread::msleep(200);
    }
    p.erros(); // the meter is not there until the dialog is
    if (!aberto) {
        op.nota(QStringLiteral("o diálogo de impressão da nota não abriu"));
        op.semCaixas();
        return;
    }
    foto(op, fotoDoDialogo);
    op.clica(QStringLiteral("OK"));
    op.caixa(QStringLiteral("Nada foi impresso."));
    op.semCaixas(300);
}

// A Kord shop's week at the nota screen, every step a clerk's: goods bought; a sale typed on terms in three
// installments (the first one at sight, in the cash book), recorded and issued through the edition's print
// dialog; a second sale recorded with its installments and deleted, giving stock, cash and receivables
// back; an order imported, the edition proposing its own code, which the clerk types over. After it the
// books agree with their documents: stock, cash, receivables, payables and each nota's taxes.
TEST_F(NotaKordTest, SemanaDaNotaGravadaEmitidaExcluidaEImportada) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("edição"));
    testsupport::EscolheEdicao(*op, QStringLiteral("Kord"));
    op->etapa = QStringLiteral("compra");
    compra(*op);
    op->etapa = QStringLiteral("pedido");
    testsupport::CadastraTipoDePagamento(*op, QStringLiteral("DINHEIRO"));
    pedido(*op, {{QStringLiteral("123"), QStringLiteral("2"), QStringLiteral("0")},
                 {QStringLiteral("654"), QStringLiteral("3"), QStringLiteral("0")}});

    // Two sacks of rice and a bottle of oil, 59,11 in three installments.
    op->etapa = QStringLiteral("venda a prazo");
    ASSERT_TRUE(AbreKord(*op)) << problemas().join('\n').toStdString();
    QStringList vistas;
    if (IniciaKord(*op, QStringLiteral("Nota Fiscal"), QStringLiteral("1")) &&
        CabecalhoKord(*op, QStringLiteral("1"), QStringLiteral("5102"), QStringLiteral("3"))) {
        EXPECT_TRUE(ItemKord(*op, vistas, QStringLiteral("123"), QStringLiteral("2")));
        EXPECT_TRUE(ItemKord(*op, vistas, QStringLiteral("654"), QStringLiteral("1")));
        foto(*op, QStringLiteral("kord-venda-produtos"));
        op->clica(QStringLiteral("4 Faturamento"));
        op->foco(QStringLiteral("btn_geraparc"));
        op->clica(QStringLiteral("btn_geraparc"));
        op->semCaixas(500);
        foto(*op, QStringLiteral("kord-venda-faturamento"));
        op->clica(QStringLiteral("bbtn_grava"));
        op->foco(QStringLiteral("bbtn_incluir"));
        op->clica(QStringLiteral("Manutenção"));
        op->foco(QStringLiteral("wwDBLCD_cliente"));
        foto(*op, QStringLiteral("kord-venda-principal"));
        EmiteKord(*op, QStringLiteral("kord-impressao"));
    }
    EXPECT_TRUE(vistas.isEmpty()) << vistas.join('\n').toStdString();

    // A second sale of one sack with its installments, then deleted.
    op->etapa = QStringLiteral("venda excluída");
    op->clica(QStringLiteral("Acesso"));
    op->semCaixas(300);
    if (IniciaKord(*op, QStringLiteral("Nota Fiscal"), QStringLiteral("1")) &&
        CabecalhoKord(*op, QStringLiteral("1"), QStringLiteral("5102"), QStringLiteral("3"))) {
        EXPECT_TRUE(ItemKord(*op, vistas, QStringLiteral("123"), QStringLiteral("1")));
        op->clica(QStringLiteral("4 Faturamento"));
        op->foco(QStringLiteral("btn_geraparc"));
        op->clica(QStringLiteral("btn_geraparc"));
        op->semCaixas(500);
        op->clica(QStringLiteral("bbtn_grava"));
        op->foco(QStringLiteral("bbtn_incluir"));
        op->clica(QStringLiteral("Manutenção"));
        op->foco(QStringLiteral("wwDBLCD_cliente"));
        op->clica(QStringLiteral("bbtn_exclui"));
        op->caixa(QStringLiteral("Confirma Exclusão da Nota Fiscal ?"), QStringLiteral("Sim"));
        op->semCaixas(500);
    }

    // The order made into a nota: the edition proposes 6.12.0 (a customer outside RS, no payment form), which
    // a new shop has not registered; the clerk types the shop's own sale code over it.
    op->etapa = QStringLiteral("pedido na nota");
    op->clica(QStringLiteral("Acesso"));
    op->semCaixas(300);
    op->clica(QStringLiteral("RG_Processo/Importação Pedido/O.S."));
    op->clica(QStringLiteral("bbtn_incluir"));
    if (op->foco(QStringLiteral("Edit_Pedd"))) {
        op->teclas(QStringLiteral("P00001{Enter}"));
        EXPECT_TRUE(op->caixa(QStringLiteral("Código Fiscal não Cadastrado")));
        EXPECT_EQ(p->texto(QStringLiteral("Edit_cfop")), QStringLiteral("6.12.0"));
        op->clica(QStringLiteral("Edit_cfop"));
        op->teclas(QStringLiteral("{Home}{Shift+End}5102{Enter}"));
        op->semCaixas(300);
        op->clica(QStringLiteral("MEdit_serie"));
        op->teclas(QStringLiteral("{Home}{Shift+End}1{Enter}"));
        if (op->foco(QStringLiteral("wwDBLCD_cliente"))) {
            foto(*op, QStringLiteral("kord-pedido-na-nota"));
            op->clica(QStringLiteral("bbtn_grava"));
            op->foco(QStringLiteral("bbtn_incluir"));
        }
    }
    sair(*op, QStringLiteral("Venda_devolKord"));
    termina(p, *op);

    QStringList tudo = problemas() + conferencia::ConfereLivros(raiz());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
    // The sale numbered at its issue, the deleted one gone, the order's nota.
    EXPECT_EQ(consulta(QStringLiteral("SELECT SER_NOTA, NRO_NOTA, TIPO_NOTA, CFOP, TOT_NOTA, PEDD_IMP, "
                                      "OBSERV3 FROM VENDDEVO ORDER BY CONTROLE")),
              (QStringList{QStringLiteral("1|000001|Nota Fiscal|5102|59.11||Desconto: 0,00"),
                           QStringLiteral("1||Importacao|5102|73.81|P00001|")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT GERADO FROM ACADPEDD WHERE CODIGO = 'P00001'")),
              QStringList{QStringLiteral("Sim")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT DOCUMENTO, VALOR, VL_SALDO FROM CTARECEB ORDER BY DOCUMENTO")),
              (QStringList{QStringLiteral("000001/1|19.7|0"), QStringLiteral("000001/2|19.7|19.7"),
                           QStringLiteral("000001/3|19.71|19.71")}));
    // The cash book holds the first installment alone: the deleted sale's was taken back.
    EXPECT_EQ(consulta(QStringLiteral("SELECT SUM(VALOR) FROM TBLCAIXA")), QStringList{QStringLiteral("19.7")});
    // Bought 10 and 10; sold 2 + 2 rice and 1 + 3 oil.
    EXPECT_EQ(consulta(QStringLiteral(
                  "SELECT CODIGO, SALDO_ATU FROM ACADPROD WHERE CODIGO IN ('000123', '000654') ORDER BY 1")),
              (QStringList{QStringLiteral("000123|6"), QStringLiteral("000654|6")}));
    // Each nota's taxes are its items'.
    EXPECT_TRUE(consulta(QStringLiteral(
                             "SELECT v.CONTROLE FROM VENDDEVO v WHERE ROUND(COALESCE(v.VL_ICM, 0), 2) <> "
                             "(SELECT ROUND(COALESCE(SUM(i.VL_ICMS), 0), 2) FROM VENDITEM i "
                             "WHERE i.CONTROLE = v.CONTROLE) OR ROUND(COALESCE(v.BASE_ICMS, 0), 2) <> "
                             "(SELECT ROUND(COALESCE(SUM(i.BASE_ICMS), 0), 2) FROM VENDITEM i "
                             "WHERE i.CONTROLE = v.CONTROLE)"))
                    .isEmpty());
}

// "Utilitários > Parâmetros": the number the shop's own series gives next.
void ProximoNumero(Operador& op, const QString& numero) {
    op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    if (!op.foco(QStringLiteral("RAZAO_SOCIAL"))) return;
    op.clica(QStringLiteral("Parâmetros do Sistema"));
    op.clica(QStringLiteral("PROX_S1"));
    op.teclas(QStringLiteral("{Home}{Shift+End}") + numero);
    op.clica(QStringLiteral("Sair"));
    op.semCaixas();
}

// From the list, the nota shown opened on "Principal".
bool AbreNotaKord(Operador& op) {
    op.clica(QStringLiteral("Manutenção"));
    return op.foco(QStringLiteral("wwDBLCD_cliente"));
}

// "Acesso": the list again.
void VoltaAoAcesso(Operador& op) {
    op.clica(QStringLiteral("Acesso"));
    op.semCaixas(300);
}

// A bottle of oil sold without payment form, recorded and issued; back on the access page.
void NotaDeOleoEmitida(Operador& op, QStringList& vistas) {
    if (IniciaKord(op, QStringLiteral("Nota Fiscal"), QStringLiteral("1")) &&
        CabecalhoKord(op, QStringLiteral("1"), QStringLiteral("5102"))) {
        EXPECT_TRUE(ItemKord(op, vistas, QStringLiteral("654"), QStringLiteral("1")));
        op.clica(QStringLiteral("bbtn_grava"));
        op.foco(QStringLiteral("bbtn_incluir"));
        if (AbreNotaKord(op)) EmiteKord(op, QStringLiteral("kord-impressao-oleo"));
    }
    VoltaAoAcesso(op);
}

// "Importação Pedido/O.S." started: the cursor on the order.
bool ImportacaoKord(Operador& op) {
    op.clica(QStringLiteral("RG_Processo/Importação Pedido/O.S."));
    op.clica(QStringLiteral("bbtn_incluir"));
    return op.foco(QStringLiteral("Edit_Pedd"));
}

// The fiscal code and the series typed over what the order proposed, the series left with Enter.
void CfopESerie(Operador& op, const QString& cfop, const QString& serie) {
    op.clica(QStringLiteral("Edit_cfop"));
    op.teclas(QStringLiteral("{Home}{Shift+End}") + (cfop.isEmpty() ? QStringLiteral("{Del}") : cfop) +
              QStringLiteral("{Enter}"));
    op.semCaixas(300);
    op.clica(QStringLiteral("MEdit_serie"));
    op.teclas(QStringLiteral("{Home}{Shift+End}") + serie + QStringLiteral("{Enter}"));
}

// A value typed into the installments grid of "Faturamento": the cell of row `linha` (from 0) under "Valor"
// clicked, the value typed over it and Enter.
void ValorDaParcela(Operador& op, int linha, const QString& valor) {
    op.programa.clicaCelula(QStringLiteral("wwDBGrid3"), linha, 2);
    op.teclas(valor + QStringLiteral("{Enter}"));
}

QList<QStringList> GravaEImprime(Operador& op, QStringList& vistas, const std::function<QStringList()>& estado,
                                 const QString& nomeDaFoto) {
    QList<QStringList> estados;
    for (const QString& comando : {QStringLiteral("bbtn_grava"), QStringLiteral("{Alt+I}")}) {
        if (comando.startsWith(QLatin1Char('{')))
            op.teclas(comando);
        else
            op.clica(comando);
        if (!nomeDaFoto.isEmpty() && estados.isEmpty() && esperaCaixa(op.programa)) foto(op, nomeDaFoto);
        respondeCaixas(op.programa, vistas);
        estados << estado();
    }
    return estados;
}

FechoPelaJanela FechaPelaJanela(Operador& op, const QString& tela,
                                const std::function<QStringList()>& gravado, const QString& parcela,
                                const QString& nomeDaFoto) {
    FechoPelaJanela f;
    op.clica(QStringLiteral("×"));
    if (esperaCaixa(op.programa)) foto(op, nomeDaFoto);
    respondeCaixas(op.programa, f.vistas);
    f.ficou = aberta(op.programa, tela);
    f.naGrade = op.foco(QStringLiteral("wwDBGrid3"), 3000);
    f.guardada = gravado();
    ValorDaParcela(op, 2, parcela);
    op.clica(QStringLiteral("×"));
    respondeCaixas(op.programa, f.vistas);
    f.fechou = !aberta(op.programa, tela);
    return f;
}

void ConfereFechoRecusado(const FechoPelaJanela& f, const QStringList& guardada) {
    EXPECT_EQ(f.vistas, QStringList{QStringLiteral("Parcelas não conferem com total da nota...")});
    EXPECT_TRUE(f.ficou);
    EXPECT_TRUE(f.naGrade);
    EXPECT_EQ(f.guardada, guardada);
    EXPECT_TRUE(f.fechou);
}

void ConfereRecusas(const QStringList& vistas, const QList<QStringList>& estados, const QStringList& naGrade) {
    const QString recusa = QStringLiteral("Parcelas não conferem com total da nota...");
    EXPECT_EQ(vistas, (QStringList{recusa, recusa}));
    EXPECT_EQ(estados, (QList<QStringList>{naGrade, naGrade}));
}

bool ParcelaDigitadaEGravada(Operador& op, int linha, const QString& valor) {
    ValorDaParcela(op, linha, valor);
    op.clica(QStringLiteral("bbtn_grava"));
    return op.foco(QStringLiteral("bbtn_incluir"));
}

// The Kord screen's checks as the clerk meets them, one run: notas 000120 and 000121 issued, the series'
// counter put back on 120, a nota without items recorded with none; a nota of 100,00 in three installments
// of 33,33, 33,33 and 33,34, the first at sight (generating them again refused), typed over in the grid
// (three of 33,33 refused on leaving the grid and on "&Grava", nothing recorded; "33.3" counted as
// 33,30); issued as 000122 with its documents, payments and cash movement renumbered, issued again unchanged;
// its deletion refused once an installment on terms was paid. Then an order imported through each refusal
// (order, code, state, series), an order already made into a nota refused, and an order with an item short of
// stock imported without it and deleted, the order pending again (7 bottles ordered while 10 were in stock, 6
// left when imported).
TEST_F(NotaKordTest, NumeracaoParcelasExclusaoEImportacaoRecusadas) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("edição"));
    testsupport::EscolheEdicao(*op, QStringLiteral("Kord"));
    op->etapa = QStringLiteral("compra");
    compra(*op);
    op->etapa = QStringLiteral("pedidos");
    CadastraTipoDePagamento(*op, QStringLiteral("DINHEIRO"));
    pedido(*op, {{QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("0")},
                 {QStringLiteral("654"), QStringLiteral("2"), QStringLiteral("0")}});
    pedido(*op, {{QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("0")},
                 {QStringLiteral("654"), QStringLiteral("7"), QStringLiteral("0")}});
    op->etapa = QStringLiteral("números usados");
    ProximoNumero(*op, QStringLiteral("120"));
    QStringList vistas;
    if (AbreKord(*op)) {
        NotaDeOleoEmitida(*op, vistas);
        NotaDeOleoEmitida(*op, vistas);
        sair(*op, QStringLiteral("Venda_devolKord"));
    }
    ProximoNumero(*op, QStringLiteral("120"));

    op->etapa = QStringLiteral("nota sem itens");
    ASSERT_TRUE(AbreKord(*op)) << problemas().join('\n').toStdString();
    if (IniciaKord(*op, QStringLiteral("Nota Fiscal"), QStringLiteral("1")) &&
        CabecalhoKord(*op, QStringLiteral("1"), QStringLiteral("5102"))) {
        op->clica(QStringLiteral("bbtn_grava"));
        op->foco(QStringLiteral("bbtn_incluir"));
    }

    op->etapa = QStringLiteral("parcelas");
    // What "&Grava" stores of the nota: its header, receivables and payments.
    const auto gravado = [this] {
        return consulta(QStringLiteral("SELECT CONTROLE, TOT_NOTA, NTQUANTID, COD_CLIENTE FROM VENDDEVO "
                                       "ORDER BY 1")) +
               consulta(QStringLiteral(
                   "SELECT DOCUMENTO, VALOR, VL_SALDO, VL_PAGTO, AUXILIAR FROM CTARECEB ORDER BY 1")) +
               consulta(QStringLiteral("SELECT DOCUMENTO, VL_PARC FROM PARCRECE ORDER BY 1"));
    };
    QList<QStringList> digitadas;
    QStringList aoSairDaGrade;
    if (IniciaKord(*op, QStringLiteral("Nota Fiscal"), QStringLiteral("1")) &&
        CabecalhoKord(*op, QStringLiteral("1"), QStringLiteral("5102"), QStringLiteral("3"))) {
        EXPECT_TRUE(ItemKord(*op, vistas, QStringLiteral("123"), QStringLiteral("1"), {}, QStringLiteral("100")));
        op->clica(QStringLiteral("4 Faturamento"));
        op->foco(QStringLiteral("btn_geraparc"));
        op->clica(QStringLiteral("btn_geraparc"));
        op->semCaixas(500);
        op->clica(QStringLiteral("btn_geraparc"));
        EXPECT_TRUE(op->caixa(QStringLiteral("Existem Parcelas Pagas. Impossível Geração")));
        op->semCaixas(300);

        // The installments typed over in the grid, checked against the total when the clerk leaves it for
        // "Principal": the last one typed as 33,33 makes 99,99, refused, the clerk kept on "Faturamento" in
        // the grid; the second typed "33.3" (33,30 as the sum is compared) and the last 33,37 make 100,00
        // and pass; then 33,33 and 33,34 typed again and recorded.
        op->etapa = QStringLiteral("parcelas digitadas");
        ValorDaParcela(*op, 2, QStringLiteral("33,33"));
        op->clica(QStringLiteral("1 Principal"));
        EXPECT_TRUE(op->caixa(QStringLiteral("Parcelas não conferem com total da nota...")));
        EXPECT_TRUE(op->foco(QStringLiteral("wwDBGrid3")));
        EXPECT_EQ(p->widget(QStringLiteral("AbaInferior")).value(QStringLiteral("pagina")).toInt(), 3);
        EXPECT_EQ(p->widget(QStringLiteral("Paginas")).value(QStringLiteral("pagina")).toInt(), 3);
        EXPECT_FALSE(p->habilitado(QStringLiteral("bbtn_exclui")));
        foto(*op, QStringLiteral("kord-parcelas-nao-conferem"));
        // "&Grava" and "&Sair" (both record), clicked or by their Alt+letter, from the grid with the sum
        // still wrong: the refusal again, nothing recorded, the screen still open on the grid.
        const QStringList antesDaRecusa = gravado();
        for (const QString& comando : {QStringLiteral("bbtn_grava"), QStringLiteral("{Alt+G}"),
                                       QStringLiteral("bbtn_sair"), QStringLiteral("{Alt+S}")}) {
            if (comando.startsWith(QLatin1Char('{')))
                op->teclas(comando);
            else
                op->clica(comando);
            EXPECT_TRUE(op->caixa(QStringLiteral("Parcelas não conferem com total da nota...")))
                << comando.toStdString();
            op->semCaixas(500);
            EXPECT_TRUE(op->foco(QStringLiteral("wwDBGrid3"))) << comando.toStdString();
            EXPECT_TRUE(op->tela(QStringLiteral("Venda_devolKord"), 3000)) << comando.toStdString();
            EXPECT_EQ(gravado(), antesDaRecusa) << comando.toStdString();
        }
        ValorDaParcela(*op, 1, QStringLiteral("33.3"));
        ValorDaParcela(*op, 2, QStringLiteral("33,37"));
        digitadas = p->grade(QStringLiteral("wwDBGrid3"));
        op->clica(QStringLiteral("1 Principal"));
        op->semCaixas(300);
        EXPECT_TRUE(op->foco(QStringLiteral("wwDBLCD_cliente")));
        EXPECT_EQ(p->widget(QStringLiteral("Paginas")).value(QStringLiteral("pagina")).toInt(), 0);
        aoSairDaGrade = consulta(QStringLiteral("SELECT DOCUMENTO, VALOR FROM CTARECEB ORDER BY DOCUMENTO"));
        op->clica(QStringLiteral("4 Faturamento"));
        op->foco(QStringLiteral("btn_geraparc"));
        ValorDaParcela(*op, 1, QStringLiteral("33,33"));
        ValorDaParcela(*op, 2, QStringLiteral("33,34"));
        // The at-sight installment, paid and in the cash book since its generation, typed over: it keeps
        // its value, and the cash book, its payment and its receivable agree once recorded.
        ValorDaParcela(*op, 0, QStringLiteral("50,00"));
        EXPECT_EQ(p->grade(QStringLiteral("wwDBGrid3")).value(0).value(2), QStringLiteral("33,33"));
        // An installment on terms typed to a term of 0 would be recorded as paid at sight, with no cash
        // movement: refused, the term kept.
        const QString prazo = p->grade(QStringLiteral("wwDBGrid3")).value(1).value(3);
        op->programa.clicaCelula(QStringLiteral("wwDBGrid3"), 1, 3);
        op->teclas(QStringLiteral("0{Enter}"));
        EXPECT_TRUE(op->caixa(QStringLiteral("Prazo 0 é só da parcela à vista: gere as parcelas de novo.")));
        op->semCaixas(300);
        EXPECT_NE(prazo, QStringLiteral("0"));
        EXPECT_EQ(p->grade(QStringLiteral("wwDBGrid3")).value(1).value(3), prazo);
        foto(*op, QStringLiteral("kord-parcelas-digitadas"));
        op->clica(QStringLiteral("bbtn_grava"));
        op->foco(QStringLiteral("bbtn_incluir"));
        EXPECT_EQ(consulta(QStringLiteral(
                      "SELECT c.VALOR, r.VALOR, r.VL_PAGTO, r.VL_SALDO, p.VL_PARC FROM TBLCAIXA c "
                      "JOIN CTARECEB r ON r.DOCUMENTO = c.DOCUMENTO "
                      "JOIN PARCRECE p ON p.DOCUMENTO = c.DOCUMENTO")),
                  QStringList{QStringLiteral("33.33|33.33|33.33|0|33.33")});
        op->etapa = QStringLiteral("emissão");
        if (AbreNotaKord(*op)) EmiteKord(*op, QStringLiteral("kord-impressao-122"));
        EXPECT_EQ(p->texto(QStringLiteral("DBEdit10")).trimmed(), QStringLiteral("000122"));
        EmiteKord(*op, QStringLiteral("kord-impressao-de-novo"));
        EXPECT_EQ(p->texto(QStringLiteral("DBEdit10")).trimmed(), QStringLiteral("000122"));
        VoltaAoAcesso(*op);
    }
    sair(*op, QStringLiteral("Venda_devolKord"));
    const QStringList emitidas = consulta(QStringLiteral(
        "SELECT v.NRO_NOTA, v.TOT_NOTA, COUNT(i.CONTROLE) FROM VENDDEVO v LEFT JOIN VENDITEM i "
        "ON i.CONTROLE = v.CONTROLE GROUP BY v.CONTROLE ORDER BY v.CONTROLE"));
    const QStringList recebiveis = consulta(QStringLiteral(
        "SELECT DOCUMENTO, NRO_NOTA, VALOR, VL_SALDO FROM CTARECEB ORDER BY DOCUMENTO"));

    op->etapa = QStringLiteral("parcela paga");
    p->menu({QStringLiteral("Financeiro"), QStringLiteral("Contas a Receber")});
    pagaTitulo(*op, QStringLiteral("TCtas_receber"), 1, dia(0), QStringLiteral("33,33"));
    sair(*op, QStringLiteral("TCtas_receber"));
    op->etapa = QStringLiteral("exclusão recusada");
    if (AbreKord(*op) && AbreNotaKord(*op)) {
        op->clica(QStringLiteral("bbtn_exclui"));
        op->caixa(QStringLiteral("Confirma Exclusão da Nota Fiscal ?"), QStringLiteral("Sim"));
        EXPECT_TRUE(op->caixa(QStringLiteral("Existem Parcelas Pagas. Exclusão não Permitida.")));
        op->semCaixas(300);
        // Recorded again on the way out: the installment paid since stays paid.
        op->clica(QStringLiteral("bbtn_grava"));
        op->foco(QStringLiteral("bbtn_incluir"));
    }

    op->etapa = QStringLiteral("importação recusada");
    QString proposto;
    if (ImportacaoKord(*op)) {
        // After each refusal the cursor is put back by hand: a refused code may leave it on the next field.
        op->teclas(QStringLiteral("99{Tab}"));
        EXPECT_TRUE(op->caixa(QStringLiteral("Pedido não Cadastrado")));
        EXPECT_EQ(p->texto(QStringLiteral("Edit_Pedd")), QStringLiteral("000099"));
        op->clica(QStringLiteral("Edit_Pedd"));
        op->teclas(QStringLiteral("{Home}{Shift+End}{Del}{Tab}"));
        op->clica(QStringLiteral("MEdit_serie"));
        op->teclas(QStringLiteral("{Enter}"));
        EXPECT_TRUE(op->caixa(QStringLiteral("É necessário informar Pedido/O.S.")));
        // A customer of the shop's state outside RS, without payment form: 6.12.0, not registered here.
        op->clica(QStringLiteral("Edit_Pedd"));
        op->teclas(QStringLiteral("P00001{Tab}"));
        EXPECT_TRUE(op->caixa(QStringLiteral("Código Fiscal não Cadastrado")));
        proposto = p->texto(QStringLiteral("Edit_cfop"));
        CfopESerie(*op, {}, QStringLiteral("1"));
        EXPECT_TRUE(op->caixa(QStringLiteral("É necessário informar Código Fiscal")));
        CfopESerie(*op, QStringLiteral("2102"), QStringLiteral("1"));
        EXPECT_TRUE(op->caixa(QStringLiteral("Código Fiscal Inválido para este Cliente")));
        CfopESerie(*op, QStringLiteral("5102"), QStringLiteral("M10"));
        EXPECT_TRUE(op->caixa(QStringLiteral("Para Importar, Série deve ser 1 ou .")));
        op->clica(QStringLiteral("MEdit_serie"));
        op->teclas(QStringLiteral("{Home}{Shift+End}1{Enter}"));
        if (op->foco(QStringLiteral("wwDBLCD_cliente"))) {
            op->clica(QStringLiteral("bbtn_grava"));
            op->foco(QStringLiteral("bbtn_incluir"));
        }
    }
    op->etapa = QStringLiteral("pedido já na nota");
    if (ImportacaoKord(*op)) {
        op->teclas(QStringLiteral("P00001{Tab}"));
        EXPECT_TRUE(op->caixa(QStringLiteral("Pedido selecionado já gerou Nota Fiscal")));
        op->etapa = QStringLiteral("item sem estoque");
        op->clica(QStringLiteral("Edit_Pedd"));
        op->teclas(QStringLiteral("{Home}{Shift+End}P00002{Tab}"));
        op->caixa(QStringLiteral("Código Fiscal não Cadastrado"));
        CfopESerie(*op, QStringLiteral("5102"), QStringLiteral("1"));
        p->espera([](const QJsonObject& e) { return e.contains(QStringLiteral("modal")); }, 10000);
        respondeCaixas(*p, vistas);
        // The warnings come after the import has put the cursor on the partner; closing them may leave it
        // on the next field (the refusals' focus fault above).
        const bool importada = p->espera(
            [](const QJsonObject& e) {
                const QString f =
                    e.value(QStringLiteral("foco")).toObject().value(QStringLiteral("nome")).toString();
                return f == QLatin1String("wwDBLCD_cliente") || f == QLatin1String("DBEdit_nomecli");
            },
            15000);
        if (importada) {
            foto(*op, QStringLiteral("kord-pedido-sem-estoque"));
            op->clica(QStringLiteral("bbtn_grava"));
            op->foco(QStringLiteral("bbtn_incluir"));
        }
    }
    const QStringList importadas = consulta(QStringLiteral(
        "SELECT v.PEDD_IMP, v.TOT_NOTA, i.COD_PRODUTO, i.QUANTIDADE FROM VENDDEVO v JOIN VENDITEM i "
        "ON i.CONTROLE = v.CONTROLE WHERE v.TIPO_NOTA = 'Importacao' ORDER BY v.CONTROLE, i.COD_PRODUTO"));
    op->etapa = QStringLiteral("importada excluída");
    if (AbreNotaKord(*op)) {
        op->clica(QStringLiteral("bbtn_exclui"));
        op->caixa(QStringLiteral("Confirma Exclusão da Nota Fiscal ?"), QStringLiteral("Sim"));
        op->semCaixas(500);
    }
    sair(*op, QStringLiteral("Venda_devolKord"));
    termina(p, *op);

    QStringList tudo = problemas() + conferencia::ConfereLivros(raiz());
    EXPECT_TRUE(tudo.isEmpty()) << tudo.join('\n').toStdString();
    // 000120 and 000121 taken, a nota without items holding none, the nota of 100,00 past them.
    EXPECT_EQ(emitidas, (QStringList{QStringLiteral("000120|7.35|1"), QStringLiteral("000121|7.35|1"),
                                     QStringLiteral("||0"), QStringLiteral("000122|100|1")}));
    // Typed in the grid: "33.3" shown and stored as 33,30, and what passed the check in the table.
    ASSERT_EQ(digitadas.size(), 3);
    EXPECT_EQ(digitadas.at(1).value(2), QStringLiteral("33,30"));
    EXPECT_EQ(digitadas.at(2).value(2), QStringLiteral("33,37"));
    EXPECT_EQ(aoSairDaGrade, (QStringList{QStringLiteral("/1|33.33"), QStringLiteral("/2|33.3"),
                                          QStringLiteral("/3|33.37")}));
    EXPECT_EQ(recebiveis,
              (QStringList{QStringLiteral("000122/1|000122|33.33|0"), QStringLiteral("000122/2|000122|33.33|33.33"),
                           QStringLiteral("000122/3|000122|33.34|33.34")}));
    // Paid at the receivables screen, the second installment stays paid though its nota was recorded again.
    EXPECT_EQ(consulta(QStringLiteral("SELECT VL_PAGTO, VL_SALDO FROM CTARECEB WHERE DOCUMENTO = '000122/2'")),
              QStringList{QStringLiteral("33.33|0")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT PROX_S1 FROM PARAMETR")), QStringList{QStringLiteral("122")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT DOCUMENTO, RECIBO, VL_PARC FROM PARCRECE ORDER BY DOCUMENTO")),
              (QStringList{QStringLiteral("000122/1|000122/1|33.33"), QStringLiteral("000122/2|R2|33.33")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT DOCUMENTO, VALOR FROM TBLCAIXA ORDER BY CTRL_LCTS")),
              (QStringList{QStringLiteral("000122/1|33.33"), QStringLiteral("000122/2|33.33")}));
    EXPECT_EQ(proposto, QStringLiteral("6.12.0"));
    // The first order whole; the second without the oil it lacked.
    EXPECT_EQ(importadas, (QStringList{QStringLiteral("P00001|40.58|000123|1"),
                                       QStringLiteral("P00001|40.58|000654|2"),
                                       QStringLiteral("P00002|25.88|000123|1")}));
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("Não há Estoque suficiente em OLEO 900ML"),
                                   QStringLiteral("OLEO 900ML não será incluído na Nota.")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT CODIGO, GERADO FROM ACADPEDD ORDER BY CODIGO")),
              (QStringList{QStringLiteral("P00001|Sim"), QStringLiteral("P00002|Não")}));
    // Bought 10 and 10: rice 1 + 1 sold, the deleted import's back; oil 1 + 1 + 2.
    EXPECT_EQ(consulta(QStringLiteral(
                  "SELECT CODIGO, SALDO_ATU FROM ACADPROD WHERE CODIGO IN ('000123', '000654') ORDER BY 1")),
              (QStringList{QStringLiteral("000123|8"), QStringLiteral("000654|6")}));
}

// The month's Sintegra file of a week: the counter sells rice and soap and cancels the soap, then cancels a
// coupon of oil; a sale nota is recorded and printed (which numbers it) and a return nota is recorded; a
// load is shipped, invoiced and its manifest closed with a return; "Arquivos SINTEGRA" writes the month.
// Every record is 126 bytes of the code page, record 90 counts the records there are, each record 50 holds
// its document's totals less what was cancelled (the coupon's ICMS is the rice's 7 % alone, the cancelled
// coupon is told with situation "S" and nothing counted), and no document, the manifest's return included,
// is numbered 000000.
TEST_F(LivrosDaLojaTest, SintegraDoMesConfereComOsDocumentos) {
    Operador* op = nullptr;
    auto p = inicia(op, QStringLiteral("impressora fiscal"));
    testsupport::EscolheImpressora(*op, QStringLiteral("Bematech 2100"));
    // The new shop's products have no stock yet.
    testsupport::PermiteEstoqueNegativo(*op);
    op->etapa = QStringLiteral("balcão");
    testsupport::Balcao balcao(*op);
    if (balcao.abreTela() && balcao.abreCupom()) {
        balcao.item(QStringLiteral("123"), QStringLiteral("1"));
        balcao.item(QStringLiteral("456"), QStringLiteral("2"));
        balcao.cancelaItem(2);
        balcao.fecha({.pago = QStringLiteral("30")});
        op->etapa = QStringLiteral("cupom cancelado");
        balcao.abreCupom();
        balcao.item(QStringLiteral("654"), QStringLiteral("1"));
        balcao.cancelaVenda();
        balcao.sai();
    }
    op->etapa = QStringLiteral("nota de venda");
    p->menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções")});
    if (op->tela(QStringLiteral("TVenda_devol"))) {
        if (iniciaNota(*op, {})) {
            itemDaNota(*op, QStringLiteral("123"), QStringLiteral("2"));
            itemDaNota(*op, QStringLiteral("789"), QStringLiteral("1"));
            op->teclas(QStringLiteral("{Enter}"));
            faturaEGrava(*op, false);
            // Issued: printed, which gives it its number.
            imprimeANota(*op, QStringLiteral("sintegra-nota"));
        }
        sair(*op, QStringLiteral("TVenda_devol"));
    }
    op->etapa = QStringLiteral("devolução");
    p->menu({QStringLiteral("Movimentação"), QStringLiteral("Vendas/Devoluções")});
    if (op->tela(QStringLiteral("TVenda_devol"))) {
        devolucaoDeOleo(*op);
        sair(*op, QStringLiteral("TVenda_devol"));
    }
    cargaFechadaComRetorno(*op, raiz());
    op->etapa = QStringLiteral("sintegra");
    const QDate hoje = QDate::currentDate();
    const QDate inicio(hoje.year(), hoje.month(), 1);
    const QString nome =
        QStringLiteral("ICMS") + hoje.toString(QStringLiteral("MMyy")) + QStringLiteral(".txt");
    p->menu({QStringLiteral("Utilitários"), QStringLiteral("Arquivos SINTEGRA")});
    if (op->foco(QStringLiteral("DataI"))) {
        op->teclas(inicio.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("{Enter}") +
                   inicio.addMonths(1).addDays(-1).toString(QStringLiteral("ddMMyyyy")) +
                   QStringLiteral("{Enter}RUA DOS LIVROS{Enter}10{Enter}"));
        op->clica(QStringLiteral("Gerar"));
        op->caixa(QStringLiteral("Arquivo ") + nome + QStringLiteral(" - Gerado com Sucesso"));
        op->clica(QStringLiteral("Sair"));
        op->semCaixas();
    }
    termina(p, *op);
    ASSERT_TRUE(problemas().isEmpty()) << problemas().join('\n').toStdString();

    QFile f(raiz() + QStringLiteral("/c/Sistema/") + nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QList<QByteArray> registros = bytes.chopped(1).split('\n');
    for (const QByteArray& r : registros)
        EXPECT_EQ(r.size(), 127) << r.constData(); // 126 and the CR
    ASSERT_GE(registros.size(), 3);
    EXPECT_TRUE(registros.first().startsWith("10"));
    EXPECT_TRUE(registros.at(1).startsWith("11"));
    const QByteArray r90 = registros.last();
    const QList<QByteArray> r50 = registros.mid(2, registros.size() - 3);
    EXPECT_EQ(r90.mid(30, 20), "50" + QByteArray::number(r50.size()).rightJustified(8, '0') + "99" +
                                   QByteArray::number(registros.size()).rightJustified(8, '0'));

    // Each document as the tables keep it, its sums over the items not cancelled; a cancelled one counts
    // nothing.
    const auto centavos = [](const QString& v) {
        return QByteArray::number(std::llround(v.toDouble() * 100)).rightJustified(13, '0');
    };
    QMap<QString, QString> esperados; // series and number -> amounts and situation
    for (const QString& linha : consulta(QStringLiteral(
             "SELECT V.SER_NOTA, V.NRO_NOTA, V.TOT_NOTA, V.BASE_ICMS, V.OBSERV1, "
             "(SELECT COALESCE(SUM(I.VL_ICMS), 0) FROM VENDITEM I WHERE I.CONTROLE = V.CONTROLE AND "
             "COALESCE(I.EDITA, '') <> 'C' AND I.PERC_ICMS > 0), "
             "(SELECT COALESCE(SUM(I.VL_TOTAL), 0) FROM VENDITEM I WHERE I.CONTROLE = V.CONTROLE AND "
             "COALESCE(I.EDITA, '') <> 'C' AND COALESCE(I.PERC_ICMS, 0) = 0) FROM VENDDEVO V"))) {
        const QStringList c = linha.split(QLatin1Char('|'));
        const bool cancelado = c.at(4) == QLatin1String("Canc.");
        const QByteArray chave =
            c.at(0).toLatin1().leftJustified(3, ' ') + "  " + c.at(1).toLatin1().rightJustified(6, '0');
        esperados[QString::fromLatin1(chave)] =
            QString::fromLatin1(cancelado ? QByteArray(65, '0') + "S"
                                          : centavos(c.at(2)) + centavos(c.at(3)) + centavos(c.at(5)) +
                                                centavos(c.at(6)) + QByteArray(13, '0') + "N");
    }
    QMap<QString, QString> noArquivo;
    for (const QByteArray& r : r50) {
        EXPECT_TRUE(r.startsWith("50"));
        EXPECT_NE(r.mid(47, 6), "000000") << r.constData();
        // The amounts and the situation.
        noArquivo[QString::fromLatin1(r.mid(42, 11))] = QString::fromLatin1(r.mid(56, 65) + r.at(125));
    }
    EXPECT_EQ(noArquivo, esperados);
    // Eight documents: the coupon, whose ICMS is the rice's 7 % of 25,88 (the soap's is out), the cancelled
    // coupon, the sale and the return; the load's shipment, its two notas on the trip and the manifest's
    // return, each under its series, number and fiscal code (the coupons under the counter's default code).
    QStringList documentos;
    for (const QByteArray& r : r50)
        documentos << QString::fromLatin1(r.mid(42, 3) + r.mid(47, 6) + r.mid(53, 3));
    EXPECT_EQ(documentos, (QStringList{QStringLiteral("CF 000001512"), QStringLiteral("CF 000002512"),
                                       QStringLiteral("1  000001510"), QStringLiteral("D  000001120"),
                                       QStringLiteral("M10000001590"), QStringLiteral("M10000002512"),
                                       QStringLiteral("SF 000001512"), QStringLiteral("M10000003190")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM VENDITEM WHERE EDITA = 'C'")), QStringList{"2"});
    bool cupomVisto = false;
    for (const QByteArray& r : r50)
        if (r.mid(42, 3) == "CF " && r.at(125) == 'N') {
            cupomVisto = true;
            EXPECT_EQ(QString::fromLatin1(r.mid(56, 13)), "0000000002588");
            EXPECT_EQ(QString::fromLatin1(r.mid(82, 13)), "0000000000181");
            EXPECT_EQ(QString::fromLatin1(r.mid(121, 4)), "0700");
        }
    EXPECT_TRUE(cupomVisto);
}

} // namespace livros
