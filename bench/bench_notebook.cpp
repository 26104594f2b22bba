// One seller's notebook data file from "Exportar" to C:\Sistema\Dados000004.txt, among a large product
// register and many sale documents (each with one item) and open receivables of the seller's customers.
// Beside it a floor: the same bytes from the same database, one ordered query per record kind through
// SQLite's own library, the lines streamed to a file; the benchmark prints both times, their ratio and
// whether the bytes are the same.
// Run by hand: build/bench/bench_notebook [products] [documents]
// (defaults 100000 100000; the figures in docs/benchmarks.md use 10000 to 1000000, and 50000 300000 for
// a shop's shape). VALDORA_BENCH_VEZES=n runs the export and its floor n times in turns on the same data.
#include "ApoioBench.h"
#include "ApoioPiso.h"
#include "exchange/TelaExportaPalm.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>

#include <string>
#include <unordered_map>

namespace {

using pisosql::Consulta;
using pisosql::numero;
using pisosql::picoMb;
using pisosql::texto;

// The floor's peak, read before its file is read back for the comparison.
long picoDoPiso = -1;

// The process's peak starts again (Linux), so the figure read after is the work's own.
void zeraPico() {
    // Writing 5 to this file resets the peak resident size to the current one. Where the file
    // cannot be opened nothing happens, and later readings still include earlier peaks.
    QFile zera(QStringLiteral("/proc/self/clear_refs"));
    if (zera.open(QIODevice::WriteOnly)) zera.write("5");
}

// Pads to at least six digits: 42 gives "000042", while 1000000 keeps its seven.
QString codigo6(int n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// ---- the floor (the bench's data is ASCII: its text is written as it comes)

void esq(std::string& l, const std::string& v, std::size_t w) {
    // Left-aligned field: a short value is filled with spaces up to w, a longer one is written
    // whole and pushes the rest of the line to the right.
    l += v;
    if (v.size() < w) l.append(w - v.size(), ' ');
}
// Right-aligned counterpart for numbers; it does not cut a longer value either.
void dir(std::string& l, const std::string& v, std::size_t w) {
    if (v.size() < w) l.append(w - v.size(), ' ');
    l += v;
}
// A NULL column is read by SQLite as 0.0, so it prints as a zero and not as blanks.
void num(std::string& l, sqlite3_stmt* q, int c, int casas) {
    dir(l, numero(sqlite3_column_double(q, c), casas), 10);
}
// An ISO date as dd/mm/yyyy, filled to 10.
void data(std::string& l, sqlite3_stmt* q, int c) {
    // "2024-03-15" becomes "15/03/2024" and anything after the tenth character is ignored. A
    // missing or shorter date becomes ten spaces, which keeps the later columns in place.
    const std::string d = texto(q, c);
    esq(l, d.size() >= 10 ? d.substr(8, 2) + '/' + d.substr(5, 2) + '/' + d.substr(0, 4) : std::string(), 10);
}

// Loads a whole register as code to text, from the query's first two columns. If a code came
// twice, emplace would keep the first row.
std::unordered_map<std::string, std::string> registro(sqlite3* db, const char* sql) {
    std::unordered_map<std::string, std::string> r;
    Consulta c(db, sql);
    while (c.passo())
        r.emplace(texto(c.q, 0), texto(c.q, 1));
    return r;
}

// The seller's file written by the floor; returns its bytes.
std::string piso(const QString& arquivoDados, const QString& vendedor, const QDate& desde,
                 const QString& saida) {
    // The floor opens its own read-only connection on the database file, so none of the program's
    // data layer is in its time.
    sqlite3* db = nullptr;
    sqlite3_open_v2(arquivoDados.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The small registers are held in memory, so a name costs a hash lookup and not a query for
    // each line written.
    const auto pracas = registro(db, "SELECT CODIGO, NOME FROM ACADPRAC");
    const auto atividades = registro(db, "SELECT CODIGO, DESCRICAO FROM ACADATIV");
    const auto formas = registro(db, "SELECT CODIGO, NOME FROM ACADFPGT");
    const auto grupos = registro(db, "SELECT CODIGO, DESCRICAO FROM ACADGPRD");
    const auto fornecedores = registro(db, "SELECT CODIGO, NOME FROM ACADFORN");
    const std::string v = vendedor.toStdString(), d = desde.toString(Qt::ISODate).toStdString();
    // Binary mode keeps the line ends exactly as written, which the byte comparison depends on.
    FILE* f = std::fopen(saida.toLocal8Bit().constData(), "wb");
    std::string l;
    // Ends the record in l, writes it and empties l. The buffer is shared by all record kinds, so
    // each record must be finished here before the next one starts.
    auto fim = [&] {
        l += "\r\n";
        std::fwrite(l.data(), 1, l.size(), f);
        l.clear();
    };
    // The column order matters: the loop below reads these by position, from 0 for CODIGO to 22
    // for AVALISTA.
    Consulta cli(
        db, "SELECT CODIGO, NOME, ENDERECO, BAIRRO, CIDADE, CEP, UF, FONE, FAX, CELULAR, EMAIL, CGC, CPF, "
            "INSCRICAO, CI, CONTATO, COMPLEMENTO, PRACA, TIPO_ATIV, REF_COML, REF_BANC, OBS_SPC, AVALISTA "
            "FROM ACADCLIE WHERE VENDEDOR = ?1 ORDER BY NOME, CODIGO");
    // Sorted by customer name and code first, like the customer query, so that both can be read
    // side by side in a single pass. Titles with no balance left are not listed.
    Consulta cta(
        db, "SELECT c.CODIGO, t.CONTROLE, t.NRO_NOTA, t.DOCUMENTO, t.DAT_NOTA, t.VENCTO, t.VALOR, "
            "t.VL_PAGTO, t.VL_SALDO FROM ACADCLIE c JOIN CTARECEB t ON t.COD_CLIENTE = c.CODIGO "
            "WHERE c.VENDEDOR = ?1 AND t.VL_SALDO > 0 ORDER BY c.NOME, c.CODIGO, t.CONTROLE, t.DOCUMENTO");
    // Same customer order again, then document and item. The left joins keep a document without
    // items and an item whose product is not in the register. Dates are ISO text, so comparing
    // them as text also compares them in time.
    Consulta ven(db,
                 "SELECT c.CODIGO, v.CONTROLE, v.NRO_NOTA, v.DT_EMISS, v.FPAGTO, v.VL_DESC, v.TOT_NOTA, "
                 "i.CONTROLE, i.COD_PRODUTO, p.NOME, i.QUANTIDADE, i.VL_UNITARIO, i.VL_TOTAL, i.PERC_DESC, "
                 "i.VL_DESC, p.GRUPO FROM ACADCLIE c JOIN VENDDEVO v ON v.COD_CLIENTE = c.CODIGO "
                 "LEFT JOIN VENDITEM i ON i.CONTROLE = v.CONTROLE LEFT JOIN ACADPROD p ON p.CODIGO = "
                 "i.COD_PRODUTO WHERE c.VENDEDOR = ?1 AND v.DT_EMISS >= ?2 "
                 "ORDER BY c.NOME, c.CODIGO, v.CONTROLE, i.SEQ_PRODUTO, i.COD_PRODUTO");
    cli.texto(1, v);
    cta.texto(1, v);
    ven.texto(1, v).texto(2, d);
    // Both detail queries are put on their first row here, because the loops below test the
    // current row before they step.
    cta.passo();
    ven.passo();
    std::vector<std::string> cidades;
    std::unordered_map<std::string, bool> vistas;
    // An unknown code gives an empty text, which the caller then fills with spaces.
    auto achado = [](const std::unordered_map<std::string, std::string>& m, const std::string& k) {
        const auto it = m.find(k);
        return it == m.end() ? std::string() : it->second;
    };
    while (cli.passo()) {
        sqlite3_stmt* q = cli.q;
        const std::string codigo = texto(q, 0), cgc = texto(q, 11), avalista = texto(q, 22);
        // Decides which pair of papers is printed: CGC with INSCRICAO (columns 11 and 13), or else
        // CPF with CI (12 and 14). A CGC that starts with a space counts as blank.
        const bool comCgc = !cgc.empty() && cgc[0] != ' ';
        l = "CLI";
        esq(l, codigo, 6);
        // Widths of columns 1 to 10 of the query, NOME to EMAIL, in that order; the loop pairs
        // them by position.
        const int larguras[] = {50, 50, 30, 40, 10, 2, 20, 20, 20, 40};
        for (int i = 0; i < 10; ++i)
            esq(l, texto(q, i + 1), std::size_t(larguras[i]));
        esq(l, comCgc ? cgc : texto(q, 12), 20);
        esq(l, texto(q, comCgc ? 13 : 14), 20);
        esq(l, texto(q, 15), 40);
        esq(l, texto(q, 16), 20);
        esq(l, achado(pracas, texto(q, 17)), 40);
        esq(l, achado(atividades, texto(q, 18)), 40);
        esq(l, texto(q, 19), 40);
        esq(l, texto(q, 20), 40);
        esq(l, texto(q, 21), 60);
        // The last field has no fixed width; when empty it still takes one space.
        l += avalista.empty() ? std::string(" ") : avalista;
        fim();
        // Takes the titles of this customer and stops on the first row of another, which stays
        // current for a later pass. A customer without titles takes none. This works only while
        // both queries sort customers alike: a row passed over would hold back all those after it.
        for (; cta.linha && texto(cta.q, 0) == codigo; cta.passo()) {
            l = "CTA";
            dir(l, texto(cta.q, 1), 10);
            esq(l, texto(cta.q, 2), 6);
            esq(l, codigo, 6);
            esq(l, texto(cta.q, 3), 10);
            data(l, cta.q, 4);
            data(l, cta.q, 5);
            num(l, cta.q, 6, 2);
            num(l, cta.q, 7, 2);
            num(l, cta.q, 8, 2);
            fim();
        }
        std::string controle;
        int n = 0;
        // The sales follow the same merge, with one row for each item, or a single row for a
        // document without items.
        for (; ven.linha && texto(ven.q, 0) == codigo; ven.passo()) {
            sqlite3_stmt* s = ven.q;
            std::string emissao;
            data(emissao, s, 3);
            // The document's columns repeat on each of its item rows, so VEN is written only when
            // the control changes, and the item count starts again.
            if (texto(s, 1) != controle) {
                controle = texto(s, 1);
                n = 0;
                l = "VEN";
                dir(l, controle, 10);
                esq(l, codigo, 6);
                esq(l, texto(s, 2), 6);
                l += emissao;
                esq(l, achado(formas, texto(s, 4)), 40);
                num(l, s, 5, 2);
                num(l, s, 6, 2);
                fim();
            }
            // The left join found no item, so the document has its VEN line alone; the loop's step
            // still moves on to the next row.
            if (sqlite3_column_type(s, 7) == SQLITE_NULL) continue;
            l = "ITE";
            dir(l, controle, 10);
            // The number is the item's place in the document, not its SEQ_PRODUTO: items stored as
            // 1 and 3 are written as 1 and 2.
            dir(l, std::to_string(++n), 6);
            esq(l, texto(s, 8), 20);
            esq(l, texto(s, 9), 40);
            num(l, s, 10, 3);
            num(l, s, 11, 2);
            num(l, s, 12, 2);
            num(l, s, 13, 2);
            num(l, s, 14, 2);
            l += emissao;
            esq(l, codigo, 6);
            esq(l, achado(grupos, texto(s, 15)), 40);
            fim();
        }
        // The customer's row is still current, since only the detail queries moved. A city seen
        // for the first time joins the list, so CID lines come in the order of the customers and
        // without repeats.
        const std::string cidade = texto(q, 4);
        if (!vistas[cidade]) {
            vistas[cidade] = true;
            cidades.push_back(cidade);
        }
    }
    for (const std::string& c : cidades) {
        l = "CID" + c;
        fim();
    }
    // Discounts need a map of their own because they are kept as numbers; the groups' map above
    // holds only descriptions.
    std::unordered_map<std::string, double> descontos;
    {
        Consulta g(db, "SELECT CODIGO, DESCONTO FROM ACADGPRD");
        while (g.passo())
            descontos.emplace(texto(g.q, 0), sqlite3_column_double(g.q, 1));
    }
    // IS NOT also keeps the products whose MESES_GRNT is NULL, which an ordinary <> would drop.
    // Names that differ only in case tie, and rowid settles their order.
    Consulta pro(db,
                 "SELECT CODIGO, NOME, REFERENCIA, GRUPO, FORNECEDOR, PRECO_VEND, PRECO_VEND2, PRECO_VEND3, "
                 "SALDO_ATU, SALDO_ATU3 FROM ACADPROD WHERE MESES_GRNT IS NOT 'I' "
                 "ORDER BY NOME COLLATE NOCASE, rowid");
    while (pro.passo()) {
        sqlite3_stmt* q = pro.q;
        const std::string grupo = texto(q, 3);
        const auto desconto = descontos.find(grupo);
        l = "PRO";
        esq(l, texto(q, 0), 20);
        esq(l, texto(q, 1), 60);
        esq(l, texto(q, 2), 40);
        esq(l, achado(grupos, grupo), 40);
        esq(l, achado(fornecedores, texto(q, 4)), 40);
        // A product whose group is not registered gets a discount of 0,00, filled from the left to
        // ten characters like the others.
        dir(l, desconto == descontos.end() ? std::string("0,00") : numero(desconto->second, 2), 10);
        for (int c = 5; c <= 7; ++c)
            num(l, q, c, 2);
        // Balances carry three decimals, where the prices before them carry two.
        num(l, q, 8, 3);
        num(l, q, 9, 3);
        fim();
    }
    Consulta fpg(db, "SELECT CODIGO, NOME FROM ACADFPGT ORDER BY NOME COLLATE NOCASE, rowid");
    while (fpg.passo()) {
        l = "FOR";
        esq(l, texto(fpg.q, 0), 6);
        esq(l, texto(fpg.q, 1), 60);
        fim();
    }
    // Closing flushes the buffered lines to disk, so it must come before the file is read back
    // below.
    std::fclose(f);
    sqlite3_close(db);
    picoDoPiso = picoMb();
    QFile lido(saida);
    lido.open(QIODevice::ReadOnly);
    return lido.readAll().toStdString();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    QApplication app(argc, argv);
    // The lower bound of 1 also protects the fill, which takes a remainder by the number of
    // products.
    const int produtos = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int documentos = argc > 2 ? std::max(1, atoi(argv[2])) : 100000;
    const int clientes = 2000; // half of them the seller's
    const QDate hoje = QDate::currentDate();

    bench::PreparaDados(dir, [&](bde::Database& db) {
        db.run(QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME) VALUES ('000004', 'VENDEDOR')")
                   .arg(db.physicalName(QStringLiteral("ACADVEND"))));
        const QString cli = db.physicalName(QStringLiteral("ACADCLIE"));
        // Odd codes go to seller 000004 and even ones to 000005, which gives each 1000 customers
        // in 50 cities.
        for (int c = 1; c <= clientes; ++c)
            db.run(QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME, CIDADE, VENDEDOR) VALUES (?, ?, ?, ?)")
                       .arg(cli),
                   {codigo6(c), QStringLiteral("CLIENTE %1").arg(c), QStringLiteral("CIDADE %1").arg(c % 50),
                    c % 2 ? QStringLiteral("000004") : QStringLiteral("000005")});
        const QString grp = db.physicalName(QStringLiteral("ACADGPRD"));
        for (int g = 1; g <= 100; ++g)
            db.run(
                QStringLiteral("INSERT INTO \"%1\" (CODIGO, DESCRICAO, DESCONTO) VALUES (?, ?, 5)").arg(grp),
                {codigo6(g), QStringLiteral("GRUPO %1").arg(g)});
        const QString prod = db.physicalName(QStringLiteral("ACADPROD"));
        // Every twentieth product is marked I, which the floor's product query leaves out: of
        // 100000 products 95000 are written. Groups go round the 100 registered above, so product
        // 100 falls in group 000001.
        for (int i = 1; i <= produtos; ++i)
            db.run(QStringLiteral(
                       "INSERT INTO \"%1\" (CODIGO, NOME, GRUPO, FORNECEDOR, PRECO_VEND, PRECO_VEND2, "
                       "SALDO_ATU, MESES_GRNT) VALUES (?, ?, ?, '000001', 1.5, 1.75, 10, ?)")
                       .arg(prod),
                   {codigo6(i), QStringLiteral("PRODUTO %1").arg(i), codigo6(1 + i % 100),
                    i % 20 ? QString() : QStringLiteral("I")});
        // Documents over the last year (about half within 180 days), each with one item and one title,
        // every tenth title paid.
        const QString ven = db.physicalName(QStringLiteral("VENDDEVO"));
        const QString ite = db.physicalName(QStringLiteral("VENDITEM"));
        const QString rec = db.physicalName(QStringLiteral("CTARECEB"));
        for (int d = 1; d <= documentos; ++d) {
            // Document 2 goes to customer 000003 and document 3 to 000004, so even documents are
            // the exported seller's. With 100000 documents that is 50000 for the seller.
            const QString c = codigo6(1 + d % clientes);
            // Days go back from 0 to 364 and then start over: document 400 is dated 35 days ago.
            const QString dia = hoje.addDays(-(d % 365)).toString(Qt::ISODate);
            db.run(QStringLiteral(
                       "INSERT INTO \"%1\" (CONTROLE, NRO_NOTA, DT_EMISS, COD_CLIENTE, FPAGTO, TOT_NOTA) "
                       "VALUES (?, ?, ?, ?, '000001', 10)")
                       .arg(ven),
                   {d, codigo6(d % 1000000), dia, c});
            db.run(QStringLiteral("INSERT INTO \"%1\" (CONTROLE, SEQ_PRODUTO, COD_PRODUTO, QUANTIDADE, "
                                  "VL_UNITARIO, VL_TOTAL) VALUES (?, 1, ?, 1, 10, 10)")
                       .arg(ite),
                   {d, codigo6(1 + d % produtos)});
            // Paid titles have numbers divisible by ten, all of them even, so they all fall to the
            // exported seller's customers: with 100000 documents, 10000 of the seller's 50000
            // titles are paid and 40000 give a CTA line.
            db.run(QStringLiteral(
                       "INSERT INTO \"%1\" (CONTROLE, DOCUMENTO, NRO_NOTA, COD_CLIENTE, DAT_NOTA, VENCTO, "
                       "VALOR, VL_SALDO) VALUES (?, ?, ?, ?, ?, ?, 10, ?)")
                       .arg(rec),
                   {d, codigo6(d % 1000000) + QStringLiteral("/1"), codigo6(d % 1000000), c, dia, dia,
                    d % 10 ? 10.0 : 0.0});
        }
    });
    vcl::DialogScript caixas([](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    // The variable reads as 0 when it is not set or not a number, which gives one run.
    const int vezes = std::max(1, qEnvironmentVariableIntValue("VALDORA_BENCH_VEZES"));
    for (int vez = 1; vez <= vezes; ++vez) {
        if (vezes > 1) std::printf("run %d of %d\n", vez, vezes);
        // The answer No is given again on each pass, before the click that starts the export.
        caixas.answer(vcl::mrNo);
        // The pointer turns null if the form is destroyed during the export, so the delete further
        // down is harmless in either case.
        QPointer<exchange::TFExportaPalm> tela = new exchange::TFExportaPalm(nullptr);
        tela->Vend1->setText(QStringLiteral("000004"));
        // Reset once the form is built, so the first reading is the memory already in use and the
        // second shows what the export adds to it.
        zeraPico();
        const long picoAntes = picoMb();
        QElapsedTimer relogio;
        relogio.start();
        const double cpu0 = bench::cpuMs();
        tela->BitBtn1Click();
        std::printf("peak memory: %ld MB before the export, %ld MB during it\n", picoAntes, picoMb());
        const double ms = relogio.nsecsElapsed() / 1e6, cpu = bench::cpuMs() - cpu0;
        // The program's Windows path is translated to the file's actual place, so its size and
        // bytes can be read.
        const QString arquivo = win::mapPath(QStringLiteral("C:\\Sistema\\Dados000004.txt"));
        std::printf("notebook file of seller 000004 (%d products, %d documents): %.0f ms (cpu %.0f ms), file "
                    "%lld bytes\n",
                    produtos, documentos, ms, cpu, qlonglong(QFileInfo(arquivo).size()));
        delete tela.data();
        // Reset again, or the floor's peak would include that of the export just finished.
        zeraPico();
        relogio.restart();
        const double cpuPiso0 = bench::cpuMs();
        // The floor reads the same database file, with sales from 180 days ago onwards, and writes
        // to a file of its own, leaving the program's output intact for the comparison.
        const std::string bytes =
            piso(bde::Session::instance().dataDatabase().filePath(), QStringLiteral("000004"),
                 hoje.addDays(-180), dir.filePath(QStringLiteral("piso.txt")));
        const double msPiso = relogio.nsecsElapsed() / 1e6, cpuPiso = bench::cpuMs() - cpuPiso0;
        QFile programa(arquivo);
        programa.open(QIODevice::ReadOnly);
        // The two files are compared whole, so one differing byte prints NO. A ratio of 2.00x
        // means that the program took twice the floor's time.
        std::printf(
            "floor: %.0f ms (cpu %.0f ms), peak %ld MB, same bytes: %s; program over floor %.2fx (cpu "
            "%.2fx)\n",
            msPiso, cpuPiso, picoDoPiso, programa.readAll().toStdString() == bytes ? "yes" : "NO",
            ms / msPiso, cpu / cpuPiso);
    }
    return 0;
}
