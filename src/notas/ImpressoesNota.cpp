/*
 * Prints a sale document on the text printer in two forms, a 132-column order and a boxed
 * instalment ticket, and holds the table helpers that other printouts share. Both forms take the
 * header row from the caller and open their own cursors for the parameters, customer, items and
 * receivables, tying the details to the header by CONTROLE. The page settings are put on the
 * TPrintFast object first, then Inicia starts the job, and Finaliza must close it once the lines
 * are out. Within a job, a printed row is built from left to right by calls to `texto`, and a call
 * to `linha` ends it.
 */
#include "ImpressoesNota.h"

#include "ImpressoesRotinas.h"

#include "core/SharedTables.h"
#include "core/TipoRelPedido.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "printers/printfast.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace notas {

namespace impressoes {

// Each call opens a new cursor that the caller owns, so moving it disturbs no other; the database
// is chosen by the table's name.
std::unique_ptr<bde::Table> tabela(const QString& nome) {
    auto t = std::make_unique<bde::Table>();
    t->SetDatabaseName(core::sharedTableDatabase(nome));
    t->SetTableName(nome);
    t->Open();
    return t;
}

QString campo(const bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome)).AsString();
}

double valor(const bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome)).AsFloat();
}

QString data(const bde::Table& t, const char* nome) {
    const QDate d = t.FieldByName(QLatin1String(nome)).AsDate();
    // An empty or invalid date prints as blank text.
    return d.isValid() ? rtl::DateToStr(d) : QString();
}

// The range is set on the leading field of the index, so `ordem` has to begin with CONTROLE. With
// "CONTROLE;SEQ_PRODUTO" the rows of the document come in the order of SEQ_PRODUTO.
std::unique_ptr<bde::Table> doDocumento(const QString& nome, const QString& ordem, int controle) {
    auto t = std::make_unique<bde::Table>();
    t->SetDatabaseName(core::sharedTableDatabase(nome));
    t->SetTableName(nome);
    t->SetIndexFieldNames(ordem);
    t->Open();
    // The same value at both ends keeps just the rows of this document, so callers can walk from
    // First to Eof without testing CONTROLE.
    t->SetRange({controle}, {controle});
    return t;
}

bool acha(bde::Table& t, const char* chave, const QString& codigo) {
    // A blank code counts as not found without a search, so it cannot land on a register row whose
    // key is blank. After false the cursor's row means nothing; read it through `doRegistro` with
    // this result.
    return !codigo.trimmed().isEmpty() && t.Locate(QLatin1String(chave), {codigo});
}

// A field of the row found, or blank when none was.
QString doRegistro(const bde::Table& t, bool achado, const char* nome) {
    return achado ? campo(t, nome) : QString();
}

// Reads the first row of the settings table and drops any fraction; a table without rows gives 0.
int ajusteInteiro(const char* nome) {
    auto a = tabela(QStringLiteral("AjusteSist.db"));
    return a->IsEmpty() ? 0 : int(valor(*a, nome));
}

// Ends the printed row after the text; `texto` leaves it open, so the next call goes on along the
// same row.
void linha(printers::TPrintFast& pf, const QString& texto, int coluna) {
    pf.Imprime(QString(), texto, coluna, true);
}
void texto(printers::TPrintFast& pf, const QString& t, int coluna) {
    pf.Imprime(QString(), t, coluna, false);
}

// Sums added in ten-thousandths, each term rounded to a whole number of them.
struct Soma {
    qint64 dezMil = 0;
    // Whole numbers keep binary fractions from piling up: 0.10 added three times is 3000, and the
    // total is 0.3.
    void soma(double v) { dezMil += rtl::Round(v * 10000); }
    double total() const { return double(dezMil) / 10000; }
};

} // namespace impressoes

// The header's fields come from the row `v` stands on, while the product, weight and IPI totals
// are summed from the stored items. The order total is the header's TOT_NOTA, so it need not agree
// with those sums while the header is being edited.
bool ImprimePedidoDaNota(printers::TPrintFast& pf, const bde::Table& v) {
    using namespace impressoes;
    auto parametros = tabela(QStringLiteral("PARAMETR.DB"));
    pf.HeaderData = printers::THeaderData{};
    pf.PageHeader = true;
    pf.HeaderData.Title1 = campo(*parametros, "RAZAO_SOCIAL");
    pf.HeaderData.Title2 = QStringLiteral("PEDIDO Nº ") + campo(v, "NRO_NOTA") +
                           QStringLiteral("  -  DATA: ") + data(v, "DT_EMISS");
    pf.PageWidth = 132;
    pf.QtLines = 64;
    pf.Preview = true;
    // With no parameters row the printer settings stay as `pf` already holds them.
    if (!parametros->IsEmpty()) printers::ConfImpr(pf, *parametros);
    // Has to come after the settings above and before the first printed text; on failure the
    // function leaves with nothing printed.
    if (!pf.Inicia()) return false;

    // Condensed type is turned on for the wide rows and turned off again before Finaliza.
    pf.ImprimeCodigo(printers::Comprimido);
    auto clientes = tabela(QStringLiteral("ACADCLIE.DB"));
    const bool cliente = impressoes::acha(*clientes, "CODIGO", campo(v, "COD_CLIENTE"));
    // A customer that was not found gives blank values, so the labels still print and the rows
    // keep their places.
    auto c = [&](const char* nome) { return doRegistro(*clientes, cliente, nome); };
    texto(pf, QStringLiteral("Cliente:"), 0);
    linha(pf, c("CODIGO") + QStringLiteral(" - ") + c("NOME"), 11);
    texto(pf, QStringLiteral("Endereço:"), 0);
    linha(pf, c("ENDERECO"), 11);
    texto(pf, QStringLiteral("Cidade:"), 0);
    texto(pf, c("CIDADE").left(30), 11);
    texto(pf, QStringLiteral("UF:"), 48);
    texto(pf, c("UF"), 52);
    texto(pf, QStringLiteral("CEP:"), 70);
    linha(pf, c("CEP"), 76);
    texto(pf, QStringLiteral("CGC:"), 0);
    texto(pf, c("CGC"), 11);
    texto(pf, QStringLiteral("Inscrição Estadual:"), 32);
    texto(pf, c("INSCRICAO"), 52);
    texto(pf, QStringLiteral("CPF:"), 70);
    linha(pf, c("CPF"), 76);
    texto(pf, QStringLiteral("Fone:"), 0);
    texto(pf, c("FONE"), 11);
    texto(pf, QStringLiteral("Fax:"), 47);
    linha(pf, c("FAX"), 52);
    const QString traco = pf.RepeteCaractere(QLatin1Char('-'), 122);
    linha(pf, QString(), 0);
    linha(pf, traco, 0);
    linha(pf,
          QStringLiteral(
              "Código    Descrição                        Referencia     Unid. Quantidade  Vlr.Unit.   "
              "       IPI          Total   Est."),
          0);
    linha(pf, traco, 0);

    const int controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    auto itens = doDocumento(QStringLiteral("VENDITEM.DB"), QStringLiteral("CONTROLE;SEQ_PRODUTO"), controle);
    auto produtos = tabela(QStringLiteral("ACADPROD.DB"));
    Soma liquido, bruto, total, ipi;
    const QString mascara2 = QStringLiteral("###,##0.00");
    const QString mascara3 = QStringLiteral("###,##0.000");
    for (itens->First(); !itens->Eof(); itens->Next()) {
        const QString codigo = campo(*itens, "COD_PRODUTO");
        const bool produto = impressoes::acha(*produtos, "CODIGO", codigo);
        texto(pf, codigo, 0);
        // The cuts keep each text out of the next column: 33 characters from column 10 end at 43,
        // and 15 from column 43 end at 58.
        texto(pf, doRegistro(*produtos, produto, "NOME").left(33), 10);
        texto(pf, doRegistro(*produtos, produto, "REFERENCIA").left(15), 43);
        texto(pf, doRegistro(*produtos, produto, "UNIDADE"), 58);
        texto(pf, pf.FormataNumero(mascara3, valor(*itens, "QUANTIDADE")), 63);
        texto(pf, pf.FormataNumero(mascara2, valor(*itens, "VL_UNITARIO")), 75);
        texto(pf, pf.FormataNumero(mascara2, valor(*itens, "VL_IPI")), 88);
        texto(pf, pf.FormataNumero(mascara2, valor(*itens, "VL_TOTAL")), 103);
        const QString tabelaPreco = campo(*itens, "TBL_PRECO");
        // An item without a price table shows "L" in the last column.
        linha(pf, tabelaPreco.isEmpty() ? QStringLiteral("L") : tabelaPreco, 116);
        liquido.soma(valor(*itens, "TT_PLIQUI"));
        bruto.soma(valor(*itens, "TT_PBRUTO"));
        total.soma(valor(*itens, "VL_TOTAL"));
        ipi.soma(valor(*itens, "VL_IPI"));
    }

    linha(pf, traco, 0);
    texto(pf, QStringLiteral("Peso Líquido: "), 0);
    texto(pf, pf.FormataNumero(mascara3, liquido.total()), 16);
    texto(pf, QStringLiteral("Total Produto: "), 80);
    linha(pf, pf.FormataNumero(mascara2, total.total()), 103);
    texto(pf, QStringLiteral("Peso Bruto: "), 0);
    texto(pf, pf.FormataNumero(mascara3, bruto.total()), 16);
    texto(pf, QStringLiteral("Total IPI: "), 80);
    linha(pf, pf.FormataNumero(mascara2, ipi.total()), 103);
    linha(pf, pf.RepeteCaractere(QLatin1Char('-'), 63), 58);
    auto vendedores = tabela(QStringLiteral("ACADVEND.DB"));
    const QString vendedor = campo(v, "VENDEDOR");
    // The seller's code prints from the header even when the register lacks it; only the name is
    // then blank.
    const bool achouVendedor = impressoes::acha(*vendedores, "CODIGO", vendedor);
    texto(pf, QStringLiteral("Vendedor: "), 6);
    texto(pf, vendedor, 22);
    texto(pf, doRegistro(*vendedores, achouVendedor, "NOME"), 30);
    texto(pf, QStringLiteral("Total do Pedido: "), 80);
    linha(pf, pf.FormataNumero(mascara2, valor(v, "TOT_NOTA")), 103);

    texto(pf, QStringLiteral("Forma de Pagto: "), 0);
    const QString forma = campo(v, "FPAGTO");
    // A blank payment form means a cash sale: "A VISTA" prints and the receivables are not read.
    // Otherwise the form's name prints, followed by the due dates and amounts if the document has
    // any.
    if (!forma.trimmed().isEmpty()) {
        auto formas = tabela(QStringLiteral("ACADFPGT.DB"));
        const bool achouForma = impressoes::acha(*formas, "CODIGO", forma);
        linha(pf, doRegistro(*formas, achouForma, "NOME").left(40), 22);
        auto receber = doDocumento(QStringLiteral("CTARECEB.DB"), QStringLiteral("CONTROLE"), controle);
        if (!receber->IsEmpty()) {
            texto(pf, QStringLiteral("Vencimento"), 22);
            // The heading ends where the amount mask does: 45 plus 5 letters and 36 plus the
            // mask's 14 characters both give 50.
            linha(pf, QStringLiteral("Valor"), 45);
            for (receber->First(); !receber->Eof(); receber->Next()) {
                texto(pf, data(*receber, "VENCTO"), 22);
                linha(pf, pf.FormataNumero(QStringLiteral("###,###,##0.00"), valor(*receber, "VALOR")), 36);
            }
        }
    } else {
        linha(pf, QStringLiteral("A VISTA"), 22);
    }

    for (int i = 0; i < 3; ++i)
        linha(pf, QString(), 0);
    const QString assinatura = pf.RepeteCaractere(QLatin1Char('-'), 40);
    // This setting adds a signature for the seller. Its caption leaves the row open, so "Cliente",
    // printed after the branch in both cases, falls on the same row.
    if (core::TipoRelPedido == QLatin1String("Pedd")) {
        texto(pf, assinatura, 5);
        linha(pf, assinatura, 75);
        texto(pf, QStringLiteral("Vendedor"), 20);
    } else {
        linha(pf, assinatura, 75);
    }
    linha(pf, QStringLiteral("Cliente"), 90);

    pf.ImprimeCodigo(printers::FimNegrito);
    pf.ImprimeCodigo(printers::FimComprimido);
    pf.Finaliza();
    // Lets pending window events run before returning, so handlers may execute while the caller is
    // still waiting for this function.
    QCoreApplication::processEvents();
    return true;
}

// Draws a box 39 characters wide from column 2, so each row's texts and gaps must add up to 39.
// The header texts are padded or cut to their widths before the job starts; the instalments are
// read from the stored receivables while it prints. There is no preview and no page header.
bool ImprimeCarne(printers::TPrintFast& pf, const bde::Table& v) {
    using namespace impressoes;
    auto parametros = tabela(QStringLiteral("PARAMETR.DB"));
    auto clientes = tabela(QStringLiteral("ACADCLIE.DB"));
    const QString codigo = campo(v, "COD_CLIENTE");
    const bool cliente = impressoes::acha(*clientes, "CODIGO", codigo);
    // Cut and then padded to exactly 24, because the box row counts on that width.
    const QString firma = campo(*parametros, "RAZAO_SOCIAL").left(24).leftJustified(24);
    const QString fone = campo(*parametros, "FONE").left(9);
    // The last argument makes leftJustified cut as well as pad: 2 for the border, 29 for the name,
    // 6 for the code and 2 to close make 39.
    const QString nome = campo(v, "NOME_CLI").leftJustified(29, QLatin1Char(' '), true);
    const QString endereco =
        doRegistro(*clientes, cliente, "ENDERECO").leftJustified(36, QLatin1Char(' '), true);
    const QString cidade = doRegistro(*clientes, cliente, "CIDADE").leftJustified(36, QLatin1Char(' '), true);

    pf.HeaderData = printers::THeaderData{};
    pf.PageHeader = false;
    pf.PageWidth = 40;
    // The page length comes from the settings table, and is 0 when that table has no row.
    pf.QtLines = ajusteInteiro("QLinhas");
    pf.Preview = false;
    // The ticket is laid out for a 9-pin printer whatever the parameters name; only the port is theirs.
    pf.PrinterName = printers::pfEpson9pinos;
    if (!parametros->IsEmpty()) printers::ConfImpr(pf, QString(), campo(*parametros, "SAIDA_PADRAO"));
    if (!pf.Inicia()) return false;

    const QString borda = QStringLiteral("*-------------------------------------*");
    const QString vazia = QStringLiteral("|                                     |");
    linha(pf, borda, 2);
    linha(pf, vazia, 2);
    texto(pf, QStringLiteral("| ") + firma, 2);
    // Starts at column 30 so that nine characters of phone and the two closing ones end at 41, the
    // right edge of the box (2 + 39).
    linha(pf, fone + QStringLiteral(" |"), 30);
    linha(pf, vazia, 2);
    linha(pf, QStringLiteral("|   ***  TIQUET  DE  PRESTACOES  ***  |"), 2);
    linha(pf, vazia, 2);
    linha(pf, QStringLiteral("| ") + nome + codigo.leftJustified(6) + QStringLiteral(" |"), 2);
    linha(pf, QStringLiteral("| ") + endereco + QStringLiteral("|"), 2);
    linha(pf, QStringLiteral("| ") + cidade + QStringLiteral("|"), 2);
    linha(pf, QStringLiteral("|         NOTA       DT.COMPRA        |"), 2);
    // The gaps fit a number of six characters and a ten-character date: 8 + 6 + 6 + 10 + 9 = 39.
    linha(pf,
          QStringLiteral("|       ") + campo(v, "NRO_NOTA") + QStringLiteral("      ") + data(v, "DT_EMISS") +
              QStringLiteral("        |"),
          2);
    linha(pf, vazia, 2);
    linha(pf, QStringLiteral("|    PRT.      DT VCTO.    VLR.PREST. |"), 2);
    auto receber = doDocumento(QStringLiteral("CTARECEB.DB"), QStringLiteral("CONTROLE"),
                               v.FieldByName(QStringLiteral("CONTROLE")).AsInteger());
    // The instalment number is counted as the rows are walked, not read from the receivable.
    int posicao = 0;
    // With a one-digit count the row adds up as 7 + 1 + 4 + 10 + 4 + 10 + 3 = 39, taking the
    // amount at the width of its mask.
    for (receber->First(); !receber->Eof(); receber->Next())
        linha(pf,
              QStringLiteral("|     0") + QString::number(++posicao) + QStringLiteral("    ") +
                  data(*receber, "VENCTO") + QStringLiteral("    ") +
                  pf.FormataNumero(QStringLiteral("###,##0.00"), valor(*receber, "VALOR")) +
                  QStringLiteral("  |"),
              2);
    linha(pf, vazia, 2);
    linha(pf,
          QStringLiteral("|       VLR.TOTAL...:") +
              pf.FormataNumero(QStringLiteral("###,##0.00"), valor(v, "TOT_NOTA")) +
              QStringLiteral("       |"),
          2);
    linha(pf, vazia, 2);
    linha(pf, borda, 2);
    for (int i = 0; i < 10; ++i)
        linha(pf, QStringLiteral(" "), 0);
    pf.Finaliza();
    return true;
}

} // namespace notas
