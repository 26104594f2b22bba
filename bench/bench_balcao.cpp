// From a scanned code to the item registered on the emulated printer, with 1,000,000 products: the
// time a cashier waits per item. Run by hand: build/bench/bench_balcao [items]
// [items per coupon, default 100] [--sql] [--edicao] [--produtos=N]. --edicao: the family-A edition's screen
// (stock posted with each item, the tax code by the sale's state). Prints p50 and p99 in milliseconds of wall
// time, and of the thread's own CPU time (what is left when waits for the disk and for other processes are
// taken out), the statements SQLite ran per item (--sql: by kind), and beside them a floor: raw SQLite and a
// file in the same process, on the same database and the same products, doing the same durable work per item
// (the product read by its code and its tax row for the sale's state, the item row with the columns the
// program stores, its taxes included, the header's totals and the product's last sale written in one transaction under the same journal and synchronous settings, the
// printer's line appended and its state written with an fsync; with --edicao also the stock posted as that
// screen posts it: the product's balance moved with its last sale, and its day row read and written).
// Coupons of the program and of the floor take turns, so both see the same load.
#include "ApoioBench.h"
#include "ContaSql.h"
#include "core/Auto0000.h"
#include "counter/BemaVend.h"
#include "editions/counter/BemaVendBrisca.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/ecf/BibliotecasPrograma.h"
#include "platform/ecf/EmuladoConjunto.h"
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

namespace {

using bench::cpuMs;
using bench::TemposDosPassos;
using bench::umaLinha;

// --produtos=N: fewer products, for a run under an instruction counter (the fill is not measured).
int kProdutos = 1000000;

QString codigoDe(int i) {
    return QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0'));
}

void preenche(core::TT_Inicial& f) {
    bde::Database& db = *f.wwtbl_produto->database();
    const QString prod = db.physicalName(QStringLiteral("ACADPROD"));
    const QString trib = db.physicalName(QStringLiteral("APRDTRIB"));
    bde::Transaction t(db);
    for (int i = 0; i < kProdutos; ++i) {
        db.exec(QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME, UNIDADE, PRECO_VEND, PRECO_CUST) "
                               "VALUES (?, ?, 'UN', ?, 0)")
                    .arg(prod),
                {codigoDe(i), QStringLiteral("PRODUTO %1").arg(i), 1.0 + (i % 5000) / 100.0})
            .finish();
        db.exec(QStringLiteral("INSERT INTO \"%1\" (COD_PROD, UF, PERC_ICM, TRIBUTO, COD_STRIB) "
                               "VALUES (?, 'SC', ?, 'Tributado', '000')")
                    .arg(trib),
                {codigoDe(i), i % 2 ? 18.0 : 7.0})
            .finish();
    }
    t.commit();
}

[[noreturn]] void falhaPiso(sqlite3* db, const char* oque) {
    std::fprintf(stderr, "floor: %s: %s\n", oque, db ? sqlite3_errmsg(db) : "");
    std::exit(1);
}

// The same durable work as a counter item, with nothing else: statements prepared once, one connection of
// its own to the program's database file.
class Piso {
public:
    // `dias`: the products' day rows, for the edition's stock posted with each item; empty for the standard.
    Piso(const QString& arquivo, const QString& prod, const QString& trib, const QString& itens,
         const QString& vendas, const QString& dias, const QString& pasta)
        : m_vendas(vendas),
          // A day after the program's: both sell the same products, and the floor's mark must be a write as
          // the program's is, not a row it finds already marked.
          m_dia(QDate::currentDate().addDays(1).toString(Qt::ISODate).toUtf8()),
          // A day before the program's for the day rows: a later day's row would send the program's posting
          // of that product down its walk of the days, which no shop's data does.
          m_diaDasLinhas(QDate::currentDate().addDays(-1).toString(Qt::ISODate).toUtf8()) {
        if (sqlite3_open_v2(arquivo.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            falhaPiso(m_db, "open");
        sqlite3_busy_timeout(m_db, 15000);
        executa("PRAGMA journal_mode=WAL");
        executa("PRAGMA synchronous=FULL");
        m_produto = prepara(
            QStringLiteral("SELECT NOME, PRECO_VEND, SALDO_INI FROM \"%1\" WHERE CODIGO = ?").arg(prod));
        m_tributo = prepara(
            QStringLiteral("SELECT PERC_ICM, COD_STRIB FROM \"%1\" WHERE COD_PROD = ? AND UF = 'SC'").arg(trib));
        if (dias.isEmpty()) {
            m_marca = prepara(QStringLiteral("UPDATE \"%1\" SET ULTM_VENDA = ?1 WHERE CODIGO = ?2 AND "
                                             "(ULTM_VENDA IS NULL OR ULTM_VENDA < ?1)")
                                  .arg(prod));
        } else {
            // The balance and the mark in the one write of the product's row, as the edition makes them.
            m_marca = prepara(QStringLiteral("UPDATE \"%1\" SET SALDO_ATU = coalesce(SALDO_ATU, 0) - 1, "
                                             "ULTM_VENDA = CASE WHEN ULTM_VENDA IS NULL OR ULTM_VENDA < ?1 "
                                             "THEN ?1 ELSE ULTM_VENDA END WHERE CODIGO = ?2")
                                  .arg(prod));
            // One row per product and day: the latest up to the day tells whether the day has one, and the
            // balance before.
            m_ultimoDia = prepara(QStringLiteral("SELECT _rowid_, DATA, SALDO FROM \"%1\" WHERE PRODUTO = ?1 "
                                                 "AND DATA <= ?2 ORDER BY PRODUTO DESC, DATA DESC LIMIT 1")
                                      .arg(dias));
            m_novoDia = prepara(QStringLiteral("INSERT INTO \"%1\" (DATA, PRODUTO, ENTRADA, SAIDA, SALDO) "
                                               "VALUES (?, ?, 0, 1, ?)")
                                    .arg(dias));
            m_mudaDia = prepara(
                QStringLiteral("UPDATE \"%1\" SET SAIDA = SAIDA + 1, SALDO = SALDO - 1 WHERE _rowid_ = ?")
                    .arg(dias));
        }
        m_begin = prepara(QStringLiteral("BEGIN IMMEDIATE"));
        m_item =
            // The row the program stores, its taxes included (these products carry no IPI, reduction or
            // weights: zeros, as the program writes them).
            prepara(QStringLiteral("INSERT INTO \"%1\" (CONTROLE, COD_PRODUTO, SEQ_PRODUTO, NOME_PRODUTO, "
                                   "VL_UNITARIO, QUANTIDADE, VL_TOTAL, VL_TTPROD, DT_NOTA, NRO_NOTA, "
                                   "SER_NOTA, CLI_FORN, MAQUINA, PERC_ICMS, VL_ICMS, BASE_ICMS, BASE_IPI, "
                                   "COD_SITTRIB, REDU_ICMS, PERC_IPI, VL_IPI, TT_PBRUTO, TT_PLIQUI) "
                                   "VALUES (?, ?, ?, ?, ?, 1, ?, ?, '2026-01-02', ?, 'CF', 'Cliente', "
                                   "'Máquina 01', ?, ?, ?, ?, ?, 0.0, 0.0, 0.0, 0.0, 0.0)")
                        .arg(itens));
        m_total = prepara(QStringLiteral("UPDATE \"%1\" SET VL_ICM = ?, TOT_PROD = ?, TOT_NOTA = ?, "
                                         "BASE_ICMS = ?, BASE_IPI = ? WHERE __rid = ?")
                              .arg(vendas));
        m_commit = prepara(QStringLiteral("COMMIT"));
        const QByteArray bobina = (pasta + QStringLiteral("/piso-bobina.txt")).toLocal8Bit();
        const QByteArray estado = (pasta + QStringLiteral("/piso-estado.dat")).toLocal8Bit();
        m_bobina = ::open(bobina.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        m_estado = ::open(estado.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (m_bobina < 0 || m_estado < 0) falhaPiso(nullptr, "printer files");
    }
    ~Piso() {
        for (sqlite3_stmt* s :
             {m_produto, m_tributo, m_marca, m_begin, m_item, m_total, m_commit, m_ultimoDia, m_novoDia, m_mudaDia})
            sqlite3_finalize(s);
        sqlite3_close(m_db);
        ::close(m_bobina);
        ::close(m_estado);
    }
    Piso(const Piso&) = delete;
    Piso& operator=(const Piso&) = delete;

    // A header of its own, as the coupon's opening leaves it (not measured).
    void abreCupom(int controle) {
        m_controle = controle;
        m_nota = QStringLiteral("%1").arg(controle % 1000000, 6, 10, QLatin1Char('0')).toUtf8();
        m_soma = m_somaIcms = 0;
        m_seq = 0;
        const QByteArray sql = QStringLiteral("INSERT INTO \"%1\" (CONTROLE, NRO_NOTA, SER_NOTA, TOT_NOTA) "
                                              "VALUES (%2, '%3', 'CF', 0)")
                                   .arg(m_vendas)
                                   .arg(controle)
                                   .arg(QString::fromUtf8(m_nota))
                                   .toUtf8();
        executa(sql.constData());
        m_cabecalho = sqlite3_last_insert_rowid(m_db);
        if (::ftruncate(m_estado, 0) != 0) falhaPiso(nullptr, "printer state");
    }

    [[gnu::noinline]] void item(const QString& codigo) {
        const QByteArray cod = codigo.toUtf8();
        sqlite3_bind_text(m_produto, 1, cod.constData(), int(cod.size()), SQLITE_STATIC);
        if (sqlite3_step(m_produto) != SQLITE_ROW) falhaPiso(m_db, "product");
        const QByteArray nome(reinterpret_cast<const char*>(sqlite3_column_text(m_produto, 0)),
                              sqlite3_column_bytes(m_produto, 0));
        const double preco = sqlite3_column_double(m_produto, 1);
        const double inicial = sqlite3_column_double(m_produto, 2);
        sqlite3_reset(m_produto);
        sqlite3_bind_text(m_tributo, 1, cod.constData(), int(cod.size()), SQLITE_STATIC);
        if (sqlite3_step(m_tributo) != SQLITE_ROW) falhaPiso(m_db, "tax");
        const double aliquota = sqlite3_column_double(m_tributo, 0);
        const QByteArray situacao(reinterpret_cast<const char*>(sqlite3_column_text(m_tributo, 1)),
                                  sqlite3_column_bytes(m_tributo, 1));
        sqlite3_reset(m_tributo);
        const double icms = preco * aliquota / 100;
        m_soma += preco;
        m_somaIcms += icms;
        ++m_seq;
        passo(m_begin, "begin");
        sqlite3_bind_int(m_item, 1, m_controle);
        sqlite3_bind_text(m_item, 2, cod.constData(), int(cod.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_item, 3, m_seq);
        sqlite3_bind_text(m_item, 4, nome.constData(), int(nome.size()), SQLITE_STATIC);
        sqlite3_bind_double(m_item, 5, preco);
        sqlite3_bind_double(m_item, 6, preco);
        sqlite3_bind_double(m_item, 7, preco);
        sqlite3_bind_text(m_item, 8, m_nota.constData(), int(m_nota.size()), SQLITE_STATIC);
        sqlite3_bind_double(m_item, 9, aliquota);
        sqlite3_bind_double(m_item, 10, icms);
        sqlite3_bind_double(m_item, 11, preco);
        sqlite3_bind_double(m_item, 12, preco);
        sqlite3_bind_text(m_item, 13, situacao.constData(), int(situacao.size()), SQLITE_STATIC);
        passo(m_item, "item");
        sqlite3_bind_double(m_total, 1, m_somaIcms);
        for (int i = 2; i <= 5; ++i)
            sqlite3_bind_double(m_total, i, m_soma);
        sqlite3_bind_int64(m_total, 6, m_cabecalho);
        passo(m_total, "header");
        sqlite3_bind_text(m_marca, 1, m_dia.constData(), int(m_dia.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_marca, 2, cod.constData(), int(cod.size()), SQLITE_STATIC);
        passo(m_marca, "last sale");
        if (m_ultimoDia) {
            sqlite3_bind_text(m_ultimoDia, 1, cod.constData(), int(cod.size()), SQLITE_STATIC);
            sqlite3_bind_text(m_ultimoDia, 2, m_diaDasLinhas.constData(), int(m_diaDasLinhas.size()),
                              SQLITE_STATIC);
            qint64 doDia = 0;
            double antes = inicial;
            const int passou = sqlite3_step(m_ultimoDia);
            if (passou == SQLITE_ROW) {
                const char* dia = reinterpret_cast<const char*>(sqlite3_column_text(m_ultimoDia, 1));
                if (dia && m_diaDasLinhas == dia)
                    doDia = sqlite3_column_int64(m_ultimoDia, 0);
                else
                    antes = sqlite3_column_double(m_ultimoDia, 2);
            } else if (passou != SQLITE_DONE) {
                falhaPiso(m_db, "day row");
            }
            sqlite3_reset(m_ultimoDia);
            if (doDia) {
                sqlite3_bind_int64(m_mudaDia, 1, doDia);
                passo(m_mudaDia, "day row");
            } else {
                sqlite3_bind_text(m_novoDia, 1, m_diaDasLinhas.constData(), int(m_diaDasLinhas.size()),
                                  SQLITE_STATIC);
                sqlite3_bind_text(m_novoDia, 2, cod.constData(), int(cod.size()), SQLITE_STATIC);
                sqlite3_bind_double(m_novoDia, 3, antes - 1);
                passo(m_novoDia, "day row");
            }
        }
        passo(m_commit, "commit");
        // The printer: its paper line, and its state with the item, synced before the item counts as sold.
        const QByteArray linha = QStringLiteral("%1 %2 %3\r\n")
                                     .arg(m_seq, 3, 10, QLatin1Char('0'))
                                     .arg(codigo, QString::fromUtf8(nome))
                                     .toUtf8();
        const QByteArray estado = QStringLiteral("I|%1|%2|%3|%4|%5|%6\n")
                                      .arg(m_seq)
                                      .arg(codigo)
                                      .arg(aliquota, 0, 'f', 2)
                                      .arg(QString::fromUtf8(situacao))
                                      .arg(preco, 0, 'f', 2)
                                      .arg(m_soma, 0, 'f', 2)
                                      .toUtf8();
        if (::write(m_bobina, linha.constData(), linha.size()) != linha.size() ||
            ::write(m_estado, estado.constData(), estado.size()) != estado.size() ||
            ::fdatasync(m_estado) != 0)
            falhaPiso(nullptr, "printer write");
    }

private:
    sqlite3_stmt* prepara(const QString& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
            falhaPiso(m_db, "prepare");
        return s;
    }
    void passo(sqlite3_stmt* s, const char* oque) {
        if (sqlite3_step(s) != SQLITE_DONE) falhaPiso(m_db, oque);
        sqlite3_reset(s);
    }
    void executa(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) falhaPiso(m_db, sql);
    }

    sqlite3* m_db = nullptr;
    QString m_vendas;
    QByteArray m_dia, m_diaDasLinhas;
    sqlite3_stmt *m_produto = nullptr, *m_tributo = nullptr, *m_marca = nullptr, *m_begin = nullptr,
                 *m_item = nullptr, *m_total = nullptr, *m_commit = nullptr;
    sqlite3_stmt *m_ultimoDia = nullptr, *m_novoDia = nullptr, *m_mudaDia = nullptr;
    int m_bobina = -1, m_estado = -1;
    int m_controle = 0, m_seq = 0;
    qint64 m_cabecalho = 0;
    QByteArray m_nota;
    double m_soma = 0, m_somaIcms = 0;
};

// One item as the cashier's keys run it; a function of its own, so an instruction counter can be told to
// count it alone (valgrind --tool=callgrind --toggle-collect='*registraItem*').
[[gnu::noinline]] void registraItem(counter::TVenda_balcao& tela, const QString& codigo) {
    tela.Edit_Produto->setText(codigo);
    tela.Edit_ProdutoExit();
    tela.EditVlrEnter();
    tela.EditVlrExit();
    tela.Edit1Enter();
    tela.Edit1Exit(); // registers at once: "Registro Automático"
    // What the screen left for the event loop's next turn is the item's work too (the cashier's next key
    // waits for it); painting is not.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("VALDORA_ROOT", dir.path().toLocal8Bit());
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool porTipo = args.removeAll(QStringLiteral("--sql")) > 0;
    // --trace: the statements of one item in the middle of a coupon, in the order they run.
    const bool rastro = args.removeAll(QStringLiteral("--trace")) > 0;
    const bool edicao = args.removeAll(QStringLiteral("--edicao")) > 0;
    for (qsizetype i = args.size() - 1; i >= 0; --i)
        if (args[i].startsWith(QLatin1String("--produtos=")))
            kProdutos = std::max(1000, args.takeAt(i).mid(11).toInt());
    const int itens = args.size() > 0 ? std::max(10, args[0].toInt()) : 1000;
    const int porCupom = args.size() > 1 ? args[1].toInt() : 100;

    vcl::DialogScript caixas([](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    ecf::BibliotecasEmuladas libs(QStringLiteral("COM1"));
    ecf::DefineBibliotecasDoPrograma(libs.conjunto());
    core::TT_Inicial f;
    f.FormCreate();
    umaLinha(f.wwtbl_parametros, {{"RAZAO_SOCIAL", "MERCADO"},
                                  {"UF", "SC"},
                                  {"IMPRESSORA", "Bematech 2100"},
                                  {"IF_PORTA", 1},
                                  {"ZERO", false},
                                  {"REGISTRO", true}});
    umaLinha(f.T_AjusteSist, {{"DoisPreco", "1"}});
    umaLinha(f.Maquina, {{"Maquina", "Máquina 01"}});
    f.wwtbl_mestre->Append();
    f.wwtbl_mestre->FieldByName("MST_CADS").SetAsString("CTR");
    f.wwtbl_mestre->FieldByName("MST_PROX").SetAsInteger(1);
    f.wwtbl_mestre->Post();
    std::fprintf(stderr, "filling %d products...\n", kProdutos);
    preenche(f);

    std::fprintf(stderr, "measuring...\n");
    counter::TVenda_balcao* tela = edicao ? new editions::TVenda_balcaoBrisca(nullptr)
                                          : new counter::TVenda_balcao(nullptr);
    tela->FormCreate();
    tela->wwtbl_venditem->Open();
    tela->Show();
    bde::Database& db = *f.wwtbl_produto->database();
    Piso piso(db.filePath(), db.physicalName(QStringLiteral("ACADPROD")),
              db.physicalName(QStringLiteral("APRDTRIB")),
              db.physicalName(QStringLiteral("VENDITEM")), db.physicalName(QStringLiteral("VENDDEVO")),
              edicao ? db.physicalName(QStringLiteral("MVTOPROD")) : QString(), dir.path());
    bench::ContaSql sql;
    sql.liga();
    // The program and the floor sell the same products in the same order.
    std::mt19937 sorteio(42), sorteioPiso(42);
    std::uniform_int_distribution<int> produto(0, kProdutos - 1);
    TemposDosPassos programa, chao;
    const int kPorCupom = std::max(1, porCupom);
    int vendidos = 0;
    for (int cupom = 0; cupom * kPorCupom < itens; ++cupom) {
        const int n0 = cupom * kPorCupom, n1 = std::min(itens, n0 + kPorCupom);
        tela->Button2Click();
        for (int n = n0; n < n1; ++n) {
            sql.conta(true);
            sql.mostra(rastro && n == n0 + kPorCupom / 2);
            programa.inicia();
            registraItem(*tela, codigoDe(produto(sorteio)));
            programa.mede();
            // The event loop's turn between two keys, not measured: what the screen posted for it
            // (painting, layout) is done there, as in the program, rather than left waiting in the queue
            // for the next item to walk past.
            QCoreApplication::sendPostedEvents();
            sql.conta(false);
            sql.mostra(false);
        }
        // The printer's open coupon holds its items until it closes.
        vendidos += int(libs.impressora.itens().size());
        // The closing is not part of what is measured.
        f.PrgFisc1->IniciaFechamentoCupom(QLatin1Char('d'), 0);
        f.PrgFisc1->EfetuaFormaPagamento(QStringLiteral("Dinheiro"), rtl::Currency::fromUnits(1000000));
        f.PrgFisc1->TerminaFechamentoCupom(QStringLiteral("Obrigado"));
        tela->comp_aposfechar2();
        tela->ContaItens = 0;

        piso.abreCupom(900000000 + cupom);
        for (int n = n0; n < n1; ++n) {
            chao.inicia();
            piso.item(codigoDe(produto(sorteioPiso)));
            chao.mede();
        }
    }
    sql.desliga();
    std::printf("%s: items %d  products %d  items per coupon %d  printer items %d\n",
                edicao ? "edition" : "standard", itens, kProdutos, kPorCupom, vendidos);
    programa.imprime("counter item");
    chao.imprime("floor");
    auto p50 = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("p50 ratio %.2f  statements per item %.1f (floor %d)\n", p50(programa.ms) / p50(chao.ms),
                double(sql.total()) / itens, edicao ? 9 : 7);
    if (porTipo) sql.imprime(itens);
    delete tela;
    return 0;
}
