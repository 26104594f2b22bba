// The text exports of a new shop, at the real program: the registers, titles and sales typed on their
// screens (the registers, the receivables screen, the counter), then each export run from its menu item with
// keys and clicks, and the files it left compared byte for byte with texts written by hand from the typed
// data and the files' layouts.
#include "platform/win/CodePage.h"
#include "support/DadosDaLoja.h"
#include "support/FormDriver.h"
#include "support/Loja.h"
#include "support/PastaDoFonte.h"
#include "support/TestRoot.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <array>
#include <functional>
#include <memory>

namespace {

using testsupport::Balcao;
using testsupport::Operador;
using testsupport::Programa;

const QString kUsuario = QStringLiteral("GERENTE");
const QString kSenha = QStringLiteral("4321");
// The shop's day: the program's clock is set to it at each start.
const QDate kHoje(2026, 3, 10);

QString data(const QDate& d) {
    return d.toString(QStringLiteral("ddMMyyyy"));
}

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

// A text written by hand beside this test, its lines ended in CR LF as the exports end them.
QString esperado(const QString& nome) {
    QFile f(testsupport::PastaDoFonte(__FILE__) + QStringLiteral("/data/loja/") + nome);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<sem %1>").arg(nome);
    return QString::fromUtf8(f.readAll()).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// A file as the Western code page reads it (one character a byte, each way).
QString texto(const QByteArray& bytes) {
    return win::fromWestern(bytes);
}

// A report's file with its page header's clock, which runs on while the day is typed, read as 09:00:00.
QString semHora(const QByteArray& bytes) {
    static const QRegularExpression hora(QStringLiteral("^(\\d\\d/\\d\\d/\\d{4} )\\d\\d:\\d\\d:\\d\\d"),
                                         QRegularExpression::MultilineOption);
    return texto(bytes).replace(hora, QStringLiteral("\\1") + "09:00:00");
}

bool modal(Programa& p, const char* nome, int ms = 20000) {
    return p.espera(
        [nome](const QJsonObject& e) {
            return e.value(QStringLiteral("modal")).toObject().value(QStringLiteral("nome")).toString() ==
                   QLatin1String(nome);
        },
        ms);
}

// Until a message box with `trecho` is up (the export screens are modal themselves), then its `botao`.
bool mensagem(Operador& op, const QString& trecho, const QString& botao = QStringLiteral("OK")) {
    QJsonObject e;
    const bool veio = op.programa.espera(
        [](const QJsonObject& s) {
            return s.value(QStringLiteral("modal")).toObject().value(QStringLiteral("classe")).toString() ==
                   QLatin1String("QMessageBox");
        },
        20000, &e);
    const QString texto = testsupport::TextoDaCaixa(e.value(QStringLiteral("modal")).toObject());
    if (!veio || !texto.contains(trecho)) {
        op.nota(QStringLiteral("esperava a mensagem \"%1\", veio \"%2\"").arg(trecho, texto));
        if (!veio) return false;
    }
    op.programa.clica(botao);
    return texto.contains(trecho);
}

bool semModal(Programa& p, int ms = 60000) {
    return p.espera([](const QJsonObject& e) { return !e.contains(QStringLiteral("modal")); }, ms);
}

class ExportacoesDaLojaTest : public testsupport::RootTest {
protected:
    QString raiz() const { return root.path(); }
    QString sistema(const QString& nome) const { return raiz() + QStringLiteral("/c/Sistema/") + nome; }

    // The program's clock at `dia`, 09:00, from its next start.
    void relogio(const QDate& dia) {
        QSettings ini(sistema(QStringLiteral("valdora.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Relogio/Deslocamento"),
                     QDateTime(dia, QTime(9, 0)).toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch());
        ini.sync();
    }

    std::unique_ptr<Programa> inicia() {
        auto p =
            std::make_unique<Programa>(QStringLiteral(VALDORA_EXE), QStringLiteral(VALDORA_PLUGINS), raiz());
        QString erro;
        if (!p->inicia(&erro)) problemas << erro;
        return p;
    }

    // One query on the shop's data, each row its fields' texts joined by "|".
    QStringList consulta(const QString& sql) const {
        const QString conexao = QStringLiteral("consulta-loja");
        QStringList linhas;
        {
            QSqlDatabase db = testsupport::AbreDadosDaLoja(raiz(), conexao, false);
            QSqlQuery q(db);
            if (db.isOpen() && q.exec(testsupport::SqlDaLoja(db, sql)))
                while (q.next()) {
                    QStringList v;
                    for (int i = 0; i < q.record().count(); ++i)
                        v << q.value(i).toString().trimmed();
                    linhas << v.join(QLatin1Char('|'));
                }
        }
        QSqlDatabase::removeDatabase(conexao);
        return linhas;
    }

    QStringList problemas;

private:
    // VALDORA_TESTE_GUARDA names a folder the shop is copied to at the end, to look at afterwards.
    struct Guarda {
        const ExportacoesDaLojaTest* t;
        ~Guarda() {
            if (const QString destino = qEnvironmentVariable("VALDORA_TESTE_GUARDA"); !destino.isEmpty())
                QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), t->raiz(), destino});
        }
    } m_guarda{this};
};

void foto(Operador& op, const QString& nome) {
    if (!op.pastaFotos.isEmpty())
        op.programa.foto(op.pastaFotos + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

// ---------------------------------------------------------------- the registers

void registro(Operador& op, const QStringList& menu, const QString& tela,
              const QList<std::pair<QString, QString>>& codigosENomes) {
    op.programa.menu(menu);
    if (!op.tela(tela)) return;
    for (const auto& [codigo, nome] : codigosENomes)
        if (testsupport::Incluir(op, codigo, QStringLiteral("DBEdit_NOME"))) {
            op.teclas(nome);
            testsupport::Grava(op);
        }
    testsupport::SaiDaTela(op, tela);
    op.semCaixas();
}

// The group of paints, its product registered, then the group deleted: the product's group is missing.
void GrupoQueSeraApagado(Operador& op) {
    const QStringList menu = {QStringLiteral("Cadastros"), QStringLiteral("Referenciais"),
                              QStringLiteral("Grupo de Produtos")};
    op.programa.menu(menu);
    if (op.tela(QStringLiteral("Tgrupo_prods")) &&
        testsupport::Incluir(op, QStringLiteral("2"), QStringLiteral("DBEdit_DESCRICAO"))) {
        op.teclas(QStringLiteral("TINTAS"));
        testsupport::Grava(op);
    }
    testsupport::SaiDaTela(op, QStringLiteral("Tgrupo_prods"));
    op.semCaixas();
}

void ApagaGrupo(Operador& op) {
    op.programa.menu(
        {QStringLiteral("Cadastros"), QStringLiteral("Referenciais"), QStringLiteral("Grupo de Produtos")});
    if (!op.tela(QStringLiteral("Tgrupo_prods"))) return;
    op.programa.clicaCelula(QStringLiteral("wwDBGrid1"), 1, 0);
    op.clica(QStringLiteral("Manutenção"));
    op.clica(QStringLiteral("Exclui"));
    op.caixa(QStringLiteral("Confirma exclusão do Grupo de Produtos ?"), QStringLiteral("Sim"));
    op.semCaixas(300);
    testsupport::SaiDaTela(op, QStringLiteral("Tgrupo_prods"));
    op.semCaixas();
}

struct Cliente {
    QString codigo = {}, nome = {}, endereco = {}, bairro = {}, cidade = {}, uf = {}, cep = {}, fone = {},
            cgc = {}, cpf = {}, ci = {}, praca = {}, vendedor = {};
};

void CadastraClientes(Operador& op, const QList<Cliente>& clientes) {
    op.programa.clica(QStringLiteral("Clientes"));
    if (!op.tela(QStringLiteral("TCad_Clientes"))) return;
    for (const Cliente& c : clientes) {
        if (!testsupport::Incluir(op, c.codigo, QStringLiteral("DBEdit_NOME"))) continue;
        op.teclas(c.nome);
        const std::pair<const char*, QString> campos[] = {
            {"DBEdit_ENDERECO", c.endereco}, {"DBEdit_BAIRRO", c.bairro},
            {"DBEdit_CIDADE", c.cidade},     {"DBEdit_UF", c.uf},
            {"DBEdit_CEP", c.cep},           {"DBEdit_FONE", c.fone},
            {"DBEdit_CGC", c.cgc},           {"DBEdit_PRACA", c.praca},
            {"DBEdit_VENDEDOR", c.vendedor}};
        for (const auto& [campo, valor] : campos)
            if (!valor.isEmpty()) op.preenche(QLatin1String(campo), valor);
        if (!c.cpf.isEmpty()) {
            op.clica(QStringLiteral("2 Física - I"));
            op.preenche(QStringLiteral("DBEdit_CI"), c.ci);
            op.preenche(QStringLiteral("DBEdit_CPF"), c.cpf);
        }
        testsupport::Grava(op);
    }
    testsupport::SaiDaTela(op, QStringLiteral("TCad_Clientes"));
    op.semCaixas();
}

// "Juros por dia" in the parameters.
void JurosPorDia(Operador& op, const QString& juros) {
    op.programa.menu({QStringLiteral("Utilitários"), QStringLiteral("Parâmetros")});
    if (!op.foco(QStringLiteral("RAZAO_SOCIAL"))) return;
    op.clica(QStringLiteral("Parâmetros do Sistema"));
    op.clica(QStringLiteral("Página 2"));
    op.preenche(QStringLiteral("JURODIA"), QStringLiteral("{Shift+End}") + juros);
    op.clica(QStringLiteral("Sair"));
    op.semCaixas();
}

// ---------------------------------------------------------------- titles, sales, orders

// "Ajuste Estoque": goods counted into the shop's stock, each product with its quantity.
void EntradaNoEstoque(Operador& op, const QList<std::pair<QString, QString>>& produtos) {
    op.programa.menu({QStringLiteral("Movimentação"), QStringLiteral("Ajuste Estoque")});
    if (!op.tela(QStringLiteral("F_AjusteEst"))) return;
    for (const auto& [produto, quantidade] : produtos) {
        op.clica(QStringLiteral("Bbtn_incluir"));
        if (!op.foco(QStringLiteral("Edit_Codigo"))) return;
        op.teclas(produto + QStringLiteral("{Tab}"));
        if (!op.foco(QStringLiteral("cbEmpresa"))) return;
        op.teclas(QStringLiteral("{Enter}"));
        if (!op.foco(QStringLiteral("DBEdit_ENTRADA"))) return;
        op.teclas(quantidade + QStringLiteral("{Tab}"));
        if (!op.foco(QStringLiteral("DBEdit_OBSERV"))) return;
        op.teclas(QStringLiteral("CONTAGEM{Tab}"));
        if (!op.foco(QStringLiteral("Bbtn_grava"))) return;
        op.clica(QStringLiteral("Bbtn_grava"));
        op.foco(QStringLiteral("Bbtn_incluir"));
    }
    testsupport::SaiDaTela(op, QStringLiteral("F_AjusteEst"));
    op.semCaixas();
}

struct LinhaPedido {
    QString produto, quantidade, preco = {}; // preco: empty keeps the list price
    QString recusa = {};                     // the box refusing the line, when one is expected
};

// "Pedidos/Ordem Serviço": a new order of the payment type "DINHEIRO" typed as the clerk types it, the
// customer and the seller, each line (product, stock place, quantity, unit price, discount), then "Grava".
void Pedido(Operador& op, const QString& cliente, const QString& vendedor, const QList<LinhaPedido>& linhas) {
    op.programa.menu({QStringLiteral("Movimentação"), QStringLiteral("Pedidos/Ordem Serviço")});
    if (!op.tela(QStringLiteral("TPedd_OS"))) return;
    op.clica(QStringLiteral("Bbtn_incluir"));
    op.preenche(QStringLiteral("wwDBLCD_tipopagto"), QStringLiteral("DINHEIRO{Tab}"));
    op.preenche(QStringLiteral("cliente"), cliente + QStringLiteral("{Tab}"));
    if (!op.foco(QStringLiteral("wwDBLCD_vendedor"))) return;
    op.teclas(vendedor + QStringLiteral("{Tab}"));
    for (const LinhaPedido& l : linhas) {
        if (!op.foco(QStringLiteral("Edit_Produto"))) return;
        op.teclas(l.produto + QStringLiteral("{Enter}"));
        if (!op.foco(QStringLiteral("DBCombo_local"))) return;
        op.teclas(QStringLiteral("{Enter}"));
        if (!op.foco(QStringLiteral("Edit_Quantidade"))) return;
        op.teclas(l.quantidade + QStringLiteral("{Enter}"));
        if (!op.foco(QStringLiteral("Edit_Valor"))) return;
        op.teclas((l.preco.isEmpty() ? QString() : QStringLiteral("{Home}{Shift+End}") + l.preco) +
                  QStringLiteral("{Enter}"));
        if (!op.foco(QStringLiteral("Edit_Desconto"))) return;
        op.teclas(QStringLiteral("{Enter}"));
        if (!l.recusa.isEmpty()) op.caixa(l.recusa);
    }
    if (!op.foco(QStringLiteral("Edit_Produto"))) return;
    foto(op, QStringLiteral("pedido-") + cliente);
    op.clica(QStringLiteral("Bbtn_grava"));
    op.foco(QStringLiteral("Bbtn_incluir"));
    testsupport::SaiDaTela(op, QStringLiteral("TPedd_OS"));
    op.semCaixas();
}

// ---------------------------------------------------------------- the exports

// An export screen of the "Exportação" menu, opened and run with "&Gerar"; `antes` acts on it first.
void GeraExportacao(Operador& op, const QString& item, const char* tela, const QString& salvo = {},
                    const std::function<void()>& antes = {}) {
    Programa& p = op.programa;
    p.menu({QStringLiteral("Exportação"), item});
    if (!modal(p, tela)) {
        op.nota(QStringLiteral("%1 não abriu").arg(item));
        return;
    }
    if (antes) antes();
    foto(op, QLatin1String(tela));
    op.clica(QStringLiteral("BBtn_gerar"));
    if (!salvo.isEmpty()) mensagem(op, QStringLiteral("Arquivo Salvo em ") + salvo);
    if (!semModal(p)) op.nota(QStringLiteral("%1 ficou aberta").arg(item));
    op.semCaixas();
}

// The stand-in sender's record once it holds `n` sends (it runs on its own).
QStringList esperaEnvios(const QString& arquivo, int n) {
    QElapsedTimer t;
    t.start();
    QStringList linhas;
    while (t.elapsed() < 60000) {
        linhas = QString::fromUtf8(conteudo(arquivo)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (linhas.size() >= n && !linhas.startsWith(QStringLiteral("<sem arquivo>"))) break;
        QThread::msleep(50);
    }
    return linhas;
}

// One new shop, two starts of the program: a sale 181 days before the day, then the day's registers,
// titles and sales, and every export of the "Exportação" menu. The files as their layouts give them: the
// general receivables list with a title due today and one a day late at 10 % a day (12.345,67 of
// interest), the counter's entries paid at once left out; one file per seller of the sales' titles, a
// title with no sale in none, the seller without titles keeping its old file, each on one page; the price
// list in code and in name order (an inactive product, a missing group, a long name); the notebook file of
// seller "4" (CGC and CPF customers of one town, the old sale and the paid entries left out) with its send
// list, and every seller pair's, each list read before the next; the network files of the day before,
// without orders, then of the day's two orders typed on the order screen (a CPF customer's and a CGC
// customer's, a fractional quantity, a quantity of 0 refused, 1.234,50 in all), the product of the
// network's supplier with its brackets, slash and semicolon taken out. A customer's change pending on its
// register while the notebook exports is recorded afterwards.
TEST_F(ExportacoesDaLojaTest, ArquivosDoQueFoiDigitadoNasTelas) {
    QDir().mkpath(sistema(QString()));
    {
        QSettings ini(sistema(QStringLiteral("valdora.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Acesso/UsuariosPrivilegiados"), kUsuario);
        ini.setValue(QStringLiteral("Tarvino/Loja"), QStringLiteral("00000042"));
    }
    // The sender the notebook export hands its file to, in the program's folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VALDORA_INTEGRACAO), sistema(QStringLiteral("Enviar.Exe"))));
    // The file an earlier run left for the seller who now has no titles.
    {
        QFile antigo(sistema(QStringLiteral("Contas000009.Txt")));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("ARQUIVO ANTERIOR\r\n");
    }
    const QString pastaFotos = qEnvironmentVariable("VALDORA_TESTE_FOTOS");

    // ---- 181 days before the day: the shop set up, and a cash sale to the customer of seller 4.
    relogio(kHoje.addDays(-181));
    {
        auto p = inicia();
        Operador op(*p);
        op.pastaFotos = pastaFotos;
        op.etapa = QStringLiteral("loja nova");
        if (testsupport::PrimeiroAcesso(op, QStringLiteral("LOJA MODELO LTDA"), kUsuario, kSenha,
                                        QStringLiteral("Bematech 2100"))) {
            testsupport::CadastraLoja(op);
            op.etapa = QStringLiteral("vendedores");
            registro(op, {QStringLiteral("Cadastros"), QStringLiteral("Vendedores")},
                     QStringLiteral("TCad_Vend"),
                     {{QStringLiteral("4"), QStringLiteral("ANA VENDAS")},
                      {QStringLiteral("9"), QStringLiteral("CARLA SEM TITULOS")}});
            op.etapa = QStringLiteral("fornecedor da rede");
            registro(op, {QStringLiteral("Cadastros"), QStringLiteral("Fornecedores")},
                     QStringLiteral("Tcad_forn"),
                     {{QStringLiteral("10"), QStringLiteral("TARVINO DISTRIBUIDORA")}});
            op.etapa = QStringLiteral("grupo");
            GrupoQueSeraApagado(op);
            op.etapa = QStringLiteral("produtos");
            op.programa.clica(QStringLiteral("Produtos"));
            if (op.tela(QStringLiteral("Tcad_produto"))) {
                const testsupport::ProdutoLoja produtos[] = {
                    {.codigo = QStringLiteral("000500"),
                     .nome = QStringLiteral("PARAFUSO SEXTAVADO ZINCADO 1/4 X 2 POLEGADAS"),
                     .unidade = QStringLiteral("UN"),
                     .preco = QStringLiteral("1,20"),
                     .tributo = QStringLiteral("Tributado"),
                     .icms = QStringLiteral("17"),
                     .prazo = QStringLiteral("1,30")},
                    {.codigo = QStringLiteral("000600"),
                     .nome = QStringLiteral("TINTA ESMALTE"),
                     .unidade = QStringLiteral("GL"),
                     .preco = QStringLiteral("45"),
                     .tributo = QStringLiteral("Tributado"),
                     .icms = QStringLiteral("17"),
                     .grupo = QStringLiteral("2")},
                    {.codigo = QStringLiteral("000700"),
                     .nome = QStringLiteral("CADEADO 40MM"),
                     .unidade = QStringLiteral("UN"),
                     .preco = QStringLiteral("25"),
                     .tributo = QStringLiteral("Tributado"),
                     .icms = QStringLiteral("17"),
                     .ativo = QStringLiteral("I")},
                    {.codigo = QStringLiteral("000800"),
                     .nome = QStringLiteral("TUBO (PVC) 1/2;"),
                     .unidade = QStringLiteral("UN"),
                     .preco = QStringLiteral("3,33"),
                     .tributo = QStringLiteral("Tributado"),
                     .icms = QStringLiteral("17"),
                     .fornecedor = QStringLiteral("10")},
                };
                for (const auto& produto : produtos)
                    testsupport::CadastraProduto(op, produto);
            }
            testsupport::SaiDaTela(op, QStringLiteral("Tcad_produto"));
            op.semCaixas();
            op.etapa = QStringLiteral("apaga o grupo");
            ApagaGrupo(op);
            op.etapa = QStringLiteral("praça");
            registro(op,
                     {QStringLiteral("Cadastros"), QStringLiteral("Referenciais"),
                      QStringLiteral("Praça de Clientes")},
                     QStringLiteral("TCad_praca"), {{QStringLiteral("1"), QStringLiteral("CENTRO")}});
            op.etapa = QStringLiteral("clientes");
            CadastraClientes(op, {{.codigo = QStringLiteral("2"),
                                   .nome = QStringLiteral("BETO MATERIAIS LTDA"),
                                   .endereco = QStringLiteral("RUA A, 10"),
                                   .bairro = QStringLiteral("CENTRO"),
                                   .cidade = QStringLiteral("PELOTAS"),
                                   .uf = QStringLiteral("RS"),
                                   .cep = QStringLiteral("96010000"),
                                   .fone = QStringLiteral("(53) 3222-1111 R4567"),
                                   .cgc = QStringLiteral("12345678000195"),
                                   .praca = QStringLiteral("1"),
                                   .vendedor = QStringLiteral("4")},
                                  {.codigo = QStringLiteral("3"),
                                   .nome = QStringLiteral("ANA MARIA"),
                                   .cidade = QStringLiteral("PELOTAS"),
                                   .uf = QStringLiteral("RS"),
                                   .cpf = QStringLiteral("12345678909"),
                                   .ci = QStringLiteral("1234567"),
                                   .praca = QStringLiteral("1"),
                                   .vendedor = QStringLiteral("4")}});
            op.etapa = QStringLiteral("venda antiga");
            Balcao balcao(op);
            if (balcao.abreTela() && balcao.abreCupom()) {
                balcao.item(QStringLiteral("000456"), QStringLiteral("1"));
                // The customer's seller comes with the customer.
                balcao.fecha({.pago = QStringLiteral("2"), .cliente = QStringLiteral("2"), .vendedor = {}});
                balcao.sai();
            }
            // The day closed at the fiscal printer.
            testsupport::ReducaoZ(op);
            testsupport::SaiDoPrograma(op);
        }
        problemas << op.problemas << p->erros();
    }
    ASSERT_TRUE(problemas.isEmpty()) << problemas.join('\n').toStdString();

    // ---- the day
    relogio(kHoje);
    auto p = inicia();
    Operador op(*p);
    op.pastaFotos = pastaFotos;
    op.etapa = QStringLiteral("entrada");
    testsupport::Entra(op, kUsuario, kSenha);
    op.etapa = QStringLiteral("juros");
    JurosPorDia(op, QStringLiteral("10"));
    // A title with no sale, a day late: 10 % of 123.456,70 is 12.345,67.
    op.etapa = QStringLiteral("título");
    testsupport::TituloAReceber(op, QStringLiteral("500"), QStringLiteral("1"), QStringLiteral("500/1"),
                                kHoje.addDays(-5), kHoje.addDays(-1), QStringLiteral("123456,70"));
    // One due today: no interest yet.
    testsupport::TituloAReceber(op, QStringLiteral("500"), QStringLiteral("1"), QStringLiteral("500/2"),
                                kHoje.addDays(-5), kHoje, QStringLiteral("100"));
    // On credit in three terms (0, 30 and 60 days): the entry of 0 days is paid at the counter.
    op.etapa = QStringLiteral("balcão");
    Balcao balcao(op);
    if (balcao.abreTela() && balcao.abreCupom()) {
        balcao.item(QStringLiteral("000123"), QStringLiteral("2"));
        balcao.fecha({.cliente = QStringLiteral("2"), .vendedor = {}, .formaPagamento = QStringLiteral("3")});
        balcao.abreCupom();
        balcao.item(QStringLiteral("000654"), QStringLiteral("3"));
        // Another seller than the customer's, typed over it.
        balcao.fecha({.cliente = QStringLiteral("3"),
                      .vendedor = QStringLiteral("{Home}{Shift+End}1"),
                      .formaPagamento = QStringLiteral("3")});
        balcao.sai();
    }
    // The payment type the day's orders carry (the edition's menu has no register of them).
    op.etapa = QStringLiteral("tipo de pagamento");
    testsupport::CadastraTipoDePagamento(op, QStringLiteral("DINHEIRO"));
    // The exports live in the menu of the edition that has them.
    op.etapa = QStringLiteral("edição");
    testsupport::EscolheEdicao(op, QStringLiteral("Cupom Quilta"));

    op.etapa = QStringLiteral("contas gerais");
    GeraExportacao(op, QStringLiteral("Ctas Receber Geral"), "ExportacaoContasGeral",
                   QStringLiteral("C:\\Sistema\\Contas.Txt"));
    op.etapa = QStringLiteral("contas por vendedor");
    GeraExportacao(op, QStringLiteral("Ctas Receber Vendedores"), "Exportacao_ContasVend");
    op.etapa = QStringLiteral("lista por código");
    GeraExportacao(op, QStringLiteral("Lista de Preços"), "ExportacaoListaPrecos",
                   QStringLiteral("C:\\Sistema\\Lista.Txt"));
    const QByteArray listaPorCodigo = conteudo(sistema(QStringLiteral("Lista.Txt")));
    op.etapa = QStringLiteral("lista por nome");
    GeraExportacao(op, QStringLiteral("Lista de Preços"), "ExportacaoListaPrecos",
                   QStringLiteral("C:\\Sistema\\Lista.Txt"), [&op] {
                       op.clica(QStringLiteral("ComboBox1"));
                       op.programa.espera(
                           [](const QJsonObject& s) { return s.contains(QStringLiteral("popup")); });
                       op.clica(QStringLiteral("Nome"));
                   });

    // A change typed on the customer register and not yet recorded, left open while the notebook exports.
    op.etapa = QStringLiteral("cliente em edição");
    p->clica(QStringLiteral("Clientes"));
    if (op.tela(QStringLiteral("TCad_Clientes"))) {
        // The list in name order: ANA MARIA, BETO MATERIAIS LTDA, JOSE DA SILVA.
        p->clicaCelula(QStringLiteral("wwDBGrid1"), 2, 0);
        op.clica(QStringLiteral("Manutenção"));
        op.preenche(QStringLiteral("DBEdit_BAIRRO"), QStringLiteral("VILA NOVA"));
    }
    // The notebook file: the seller asked for, looked up, then "4" made 000004 and the file sent.
    op.etapa = QStringLiteral("notebook");
    p->menu({QStringLiteral("Exportação"), QStringLiteral("Atualização Notebook")});
    QString vendedorNaTela;
    if (modal(*p, "FExportaPalm")) {
        foto(op, QStringLiteral("notebook"));
        op.clica(QStringLiteral("BitBtn1"));
        mensagem(op, QStringLiteral("Informe o Vendedor!"));
        op.foco(QStringLiteral("Vend1"));
        op.teclas(QStringLiteral("{Home}{Shift+End}77{Enter}"));
        op.clica(QStringLiteral("BitBtn1"));
        mensagem(op, QStringLiteral("Vendedor Não Cadastrado!"));
        op.foco(QStringLiteral("Vend1"));
        op.teclas(QStringLiteral("{Home}{Shift+End}4{Enter}"));
        vendedorNaTela = p->texto(QStringLiteral("Vend1"));
        op.clica(QStringLiteral("BitBtn1"));
        mensagem(op, QStringLiteral("Transmitir Arquivo de Atualização ?"), QStringLiteral("Sim"));
        if (!semModal(*p)) op.nota(QStringLiteral("a atualização do notebook ficou aberta"));
    } else {
        op.nota(QStringLiteral("a atualização do notebook não abriu"));
    }
    const QString envios = sistema(QStringLiteral("Enviar.Exe.envios"));
    const QStringList primeiroEnvio = esperaEnvios(envios, 1);
    const QByteArray dadosIndividual = conteudo(sistema(QStringLiteral("Dados000004.txt")));
    const QByteArray listaDeEnvio = conteudo(raiz() + QStringLiteral("/c/EnvioQuilta.txt"));
    // Every seller pair, each send list read before the next is written.
    op.etapa = QStringLiteral("notebook, todos");
    p->menu({QStringLiteral("Exportação"), QStringLiteral("Atualização Notebook")});
    if (modal(*p, "FExportaPalm")) {
        op.clica(QStringLiteral("Todos"));
        op.clica(QStringLiteral("BitBtn1"));
        if (!semModal(*p)) op.nota(QStringLiteral("a atualização do notebook ficou aberta"));
    }
    const QStringList todosOsEnvios = esperaEnvios(envios, 4);
    // The customer's change, still there, recorded.
    op.etapa = QStringLiteral("cliente gravado");
    if (op.tela(QStringLiteral("TCad_Clientes"))) {
        testsupport::Grava(op);
        testsupport::SaiDaTela(op, QStringLiteral("TCad_Clientes"));
        op.semCaixas();
    }

    // The network files of the day before, which has no orders, with the hour setting asked for where
    // there is none.
    op.etapa = QStringLiteral("rede, dia sem pedidos");
    const QString rede = raiz() + QStringLiteral("/c/Tarvino/");
    const QString arquivoDoDia =
        QStringLiteral("00000042_") + kHoje.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".TXT");
    p->menu({QStringLiteral("Exportação"), QStringLiteral("Tarvino da Construção")});
    if (modal(*p, "FExportaTarvino")) {
        foto(op, QStringLiteral("rede"));
        op.teclas(QStringLiteral("{F1}"));
        mensagem(op, QStringLiteral("Arquivo Não Encontrado!"));
        op.foco(QStringLiteral("MaskEdit1"));
        op.teclas(QStringLiteral("{Home}") + data(kHoje.addDays(-1)));
        op.clica(QStringLiteral("BitBtn1"));
        if (!semModal(*p)) op.nota(QStringLiteral("a exportação da rede ficou aberta"));
    } else {
        op.nota(QStringLiteral("a exportação da rede não abriu"));
    }
    op.semCaixas();
    const QByteArray vendasSemPedidos = conteudo(rede + QStringLiteral("Vendas/VND_QUILTA_") + arquivoDoDia);
    const QByteArray itensSemPedidos = conteudo(rede + QStringLiteral("Vendas/DTVND_QUILTA_") + arquivoDoDia);

    // The day's orders: the shop's stock counted first, since the order screen asks to drop a line the
    // stock does not cover. One for the CPF customer, with a fractional quantity and a quantity of 0 that
    // the screen refuses; one for the CGC customer (whose order takes the loyalty card, empty, as its CGC)
    // at a price typed over the list's, 1.234,50 in all.
    op.etapa = QStringLiteral("estoque");
    EntradaNoEstoque(op, {{QStringLiteral("000500"), QStringLiteral("100")},
                          {QStringLiteral("000800"), QStringLiteral("100")}});
    op.etapa = QStringLiteral("pedido com CPF");
    Pedido(op, QStringLiteral("3"), QStringLiteral("4"),
           {{.produto = QStringLiteral("500"), .quantidade = QStringLiteral("1,5")},
            {.produto = QStringLiteral("800"),
             .quantidade = QStringLiteral("0"),
             .recusa = QStringLiteral("Quantidade deve ser maior que 0")},
            {.produto = QStringLiteral("800"), .quantidade = QStringLiteral("2")}});
    op.etapa = QStringLiteral("pedido com CGC");
    Pedido(op, QStringLiteral("2"), QStringLiteral("4"),
           {{.produto = QStringLiteral("800"),
             .quantidade = QStringLiteral("10"),
             .preco = QStringLiteral("123,45")}});
    op.etapa = QStringLiteral("rede, dia com pedidos");
    p->menu({QStringLiteral("Exportação"), QStringLiteral("Tarvino da Construção")});
    if (modal(*p, "FExportaTarvino")) {
        op.clica(QStringLiteral("BitBtn1"));
        if (!semModal(*p)) op.nota(QStringLiteral("a exportação da rede ficou aberta"));
    }
    op.semCaixas();
    testsupport::SaiDoPrograma(op);
    problemas << op.problemas << p->erros();
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join('\n').toStdString();

    // The seller typed last on the register and left for "Grava" is kept as its code, as leaving it for a
    // field keeps it.
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT CODIGO, VENDEDOR FROM ACADCLIE WHERE VENDEDOR <> '' ORDER BY 1")),
        (QStringList{QStringLiteral("000002|000004"), QStringLiteral("000003|000004")}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT NOME, BAIRRO FROM ACADCLIE WHERE CODIGO = '000001'")),
              QStringList{QStringLiteral("JOSE DA SILVA|VILA NOVA")});

    // ---- the files
    EXPECT_EQ(semHora(conteudo(sistema(QStringLiteral("Contas.Txt")))),
              esperado(QStringLiteral("Contas.Txt")));
    for (const char* vendedor : {"000001", "000004"}) {
        const QString nome = QStringLiteral("Contas%1.Txt").arg(QLatin1String(vendedor));
        EXPECT_EQ(semHora(conteudo(sistema(nome))), esperado(nome)) << vendedor;
    }
    EXPECT_EQ(conteudo(sistema(QStringLiteral("Contas000009.Txt"))), QByteArray("ARQUIVO ANTERIOR\r\n"));
    // The counter's sales leave every stock at 0: the full counter screen posts no stock (the accounting
    // program's stock batch does); the stock counted for the orders comes after the lists.
    EXPECT_EQ(semHora(listaPorCodigo), esperado(QStringLiteral("Lista-codigo.Txt")));
    EXPECT_EQ(semHora(conteudo(sistema(QStringLiteral("Lista.Txt")))),
              esperado(QStringLiteral("Lista-nome.Txt")));

    EXPECT_EQ(vendedorNaTela, QStringLiteral("000004"));
    EXPECT_EQ(texto(dadosIndividual), esperado(QStringLiteral("Dados000004.txt")));
    EXPECT_EQ(listaDeEnvio, QByteArray("c:\\Sistema\\\r\nDados000004.txt\r\n"));
    ASSERT_FALSE(primeiroEnvio.isEmpty());
    EXPECT_EQ(primeiroEnvio.first(),
              QStringLiteral("c:\\Sistema\\|Dados000004.txt|%1").arg(dadosIndividual.size()));
    // "Todos": the pairs' files in turn, each list read by its own sender.
    ASSERT_EQ(todosOsEnvios.size(), 4) << todosOsEnvios.join('\n').toStdString();
    for (int i = 0; i < 3; ++i) {
        const QString nome =
            QStringLiteral("Dados%1.txt").arg(QLatin1String(std::array{"000004", "000007", "000008"}[i]));
        EXPECT_EQ(todosOsEnvios[i + 1],
                  QStringLiteral("c:\\Sistema\\|%1|%2").arg(nome).arg(conteudo(sistema(nome)).size()));
    }
    EXPECT_EQ(texto(conteudo(sistema(QStringLiteral("Dados000007.txt")))),
              esperado(QStringLiteral("Dados000007.txt")));

    // The network files: the day before holds no orders, the files named by today all the same.
    EXPECT_EQ(texto(vendasSemPedidos), esperado(QStringLiteral("VND_QUILTA_00000042_SEM.TXT")));
    EXPECT_EQ(texto(itensSemPedidos), esperado(QStringLiteral("DTVND_QUILTA_00000042_SEM.TXT")));
    EXPECT_EQ(texto(conteudo(rede + QStringLiteral("Produtos/PRD_QUILTA_") + arquivoDoDia)),
              esperado(QStringLiteral("PRD_QUILTA_00000042_DIA.TXT")));
    // The orders typed today carry no time of their own: the export's clock gives it, read as 09:00.
    static const QRegularExpression hora(QStringLiteral(";(20260310)09\\d\\d\\*"));
    EXPECT_EQ(texto(conteudo(rede + QStringLiteral("Vendas/VND_QUILTA_") + arquivoDoDia))
                  .replace(hora, QStringLiteral(";\\1") + "0900*"),
              esperado(QStringLiteral("VND_QUILTA_00000042_DIA.TXT")));
    EXPECT_EQ(texto(conteudo(rede + QStringLiteral("Vendas/DTVND_QUILTA_") + arquivoDoDia)),
              esperado(QStringLiteral("DTVND_QUILTA_00000042_DIA.TXT")));
}

} // namespace
