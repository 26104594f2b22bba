// The receivables' general export and the export by seller among many open titles, and the price-list
// export of a large product register, each from its screen's "&Gerar" to the file in C:\Sistema. Beside each
// a floor: the same bytes from one ordered query through SQLite's own library, the text printer's pages laid
// out as it lays them (the bench sets no page settings: 60 lines of 132 columns, no firm's name), the lines
// streamed to a file; the benchmark prints both times, their ratio and whether the bytes are the same but for
// the time in the pages' headers. Run by hand: build/bench/bench_exportacoes [titles] [products] (defaults
// 100000 100000; the figures in docs/benchmarks.md use 1000000 1000000). VALDORA_BENCH_SO=geral, vendedor or
// lista runs that export alone (with its floor), for a profiler's run of one; VALDORA_BENCH_VEZES=n runs the
// exports and their floors n times in turns on the same data (medians on a shared machine, the data made
// once).
#include "ApoioBench.h"
#include "ApoioPiso.h"
#include "ApoioTela.h"
#include "exchange/Exporta_ContasGeral.h"
#include "exchange/Exporta_ContasVend.h"
#include "exchange/Exporta_ListaPreco.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "printers/tools/ImpressoraPrintFast.h"
#include "reports/ImpressoraTexto.h"
#include "reports/TabelasTrabalho.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

QString codigo6(int n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

struct Medida {
    double ms = 0, cpu = 0;
};

// The process's peak starts again (Linux), so the figure read after is the work's own, not the data's
// making or the comparison of an earlier file.
void zeraPico() {
    QFile zera(QStringLiteral("/proc/self/clear_refs"));
    if (zera.open(QIODevice::WriteOnly)) zera.write("5");
}

// The floor's peak, read before its file is read back for the comparison.
long picoDoPiso = -1;

template <class T> Medida mede(const char* oque, int linhas, const QString& arquivo) {
    zeraPico();
    const long antes = pisosql::picoMb();
    QPointer<T> tela = new T(nullptr);
    QElapsedTimer relogio;
    relogio.start();
    const double cpu0 = bench::cpuMs();
    tela->BBtn_gerarClick();
    const Medida m{relogio.nsecsElapsed() / 1e6, bench::cpuMs() - cpu0};
    std::printf("%s of %d rows: %.0f ms (cpu %.0f ms), %.0f rows/s, file %lld bytes; memory %ld MB before, "
                "peak %ld MB during it\n",
                oque, linhas, m.ms, m.cpu, linhas / (m.ms / 1000),
                qlonglong(QFileInfo(win::mapPath(arquivo)).size()), antes, pisosql::picoMb());
    delete tela.data();
    return m;
}

// ---- the floors

// The text printer's page as an export holds it: a header at the top of each page (its date and time, the
// page number, the title centred, the columns' captions, a rule), a page every 52 lines of the report.
class Paginas {
public:
    Paginas(FILE* f, std::string titulo, std::string legendas, std::string direita = {}, int largura = 132)
        : m_f(f), m_titulo(std::move(titulo)), m_direita(std::move(direita)), m_largura(largura) {
        // "Caption,column;..." laid out as the printer lays them.
        std::size_t inicio = 0;
        while (inicio < legendas.size()) {
            std::size_t fim = legendas.find(';', inicio);
            if (fim == std::string::npos) fim = legendas.size();
            const std::string parte = legendas.substr(inicio, fim - inicio);
            const std::size_t virgula = parte.find(',');
            coluna(parte.substr(0, virgula), std::atoi(parte.c_str() + virgula + 1));
            inicio = fim + 1;
        }
        m_legendas.swap(m_linha);
        m_coluna = 0;
        const QDateTime agora = QDateTime::currentDateTime();
        m_hora = agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")).toStdString();
        std::fwrite("\r\n", 1, 2, m_f);
    }
    // The text at the column, or just after the previous text when that reaches past it.
    Paginas& coluna(const std::string& texto, int coluna) {
        if (coluna > m_coluna) m_linha.append(std::size_t(coluna - m_coluna), ' ');
        m_linha += texto;
        // Columns count characters: a UTF-8 continuation byte is not one.
        m_coluna = coluna + int(std::count_if(texto.begin(), texto.end(), [](char c) { return (c & 0xC0) != 0x80; }));
        return *this;
    }
    void fimDaLinha() {
        if (m_linhas == 0) cabecalho();
        m_linha += "\r\n";
        std::fwrite(m_linha.data(), 1, m_linha.size(), m_f);
        m_linha.clear();
        m_coluna = 0;
        if (++m_linhas > kLinhas) {
            m_linhas = 0;
            cabecalho();
        }
    }

private:
    static constexpr int kLinhas = 60;
    void cabecalho() {
        char pagina[16];
        std::snprintf(pagina, sizeof pagina, "%04d", ++m_pagina);
        std::string c = m_hora;
        c.append(m_largura - 12 - c.size(), ' ');
        c += "Pagina: ";
        c += pagina;
        c += "\r\n";
        const int meio = m_largura / 2 - int(QString::fromStdString(m_titulo).size()) / 2;
        c += std::string(std::size_t(meio), ' ') + m_titulo;
        const int direita = m_largura - int(QString::fromStdString(m_direita).size());
        c.append(std::size_t(std::max(0, direita - meio - int(QString::fromStdString(m_titulo).size()))), ' ');
        c += m_direita;
        c += "\r\n \r\n" + m_legendas + "\r\n" + std::string(m_largura, '-') + "\r\n";
        const QByteArray bytes = win::toWestern(QString::fromStdString(c));
        std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), m_f);
        m_linhas = 9; // the header's lines, as the printer counts them
    }
    FILE* m_f;
    std::string m_titulo, m_direita, m_legendas, m_linha, m_hora;
    int m_largura;
    int m_coluna = 0, m_linhas = 0, m_pagina = 0;
};

// The price list by group and code, from one ordered query; returns the file's bytes.
std::string pisoLista(const QString& arquivoDados, const QString& saida) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(arquivoDados.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    FILE* f = std::fopen(saida.toLocal8Bit().constData(), "wb");
    {
        using pisosql::numero;
        using pisosql::texto;
        Paginas p(f, "Rel. Lista de Pre\xc3\xa7os",
                  "Codigo,5;Produto,20;Referencia,60;Unid.,85;Vlr Vista,91;Vlr Prazo,102;Estoque,115");
        pisosql::Consulta q(
            db,
            "SELECT p.GRUPO, g.CODIGO, g.DESCRICAO, p.CODIGO, p.NOME, p.REFERENCIA, p.UNIDADE, p.PRECO_VEND, "
            "p.PRECO_VEND2, p.SALDO_ATU FROM ACADPROD p LEFT JOIN ACADGPRD g ON g.CODIGO = p.GRUPO "
            "WHERE p.GRUPO >= '000001' AND p.GRUPO <= '999999' AND p.FORNECEDOR >= '000001' AND "
            "p.FORNECEDOR <= '999999' AND p.MESES_GRNT IS NOT 'I' ORDER BY p.GRUPO, p.CODIGO, p.rowid");
        auto valor = [](double v, int casas, std::size_t largura) {
            std::string t = numero(v, casas, true);
            return t.size() >= largura ? t : std::string(largura - t.size(), ' ') + t;
        };
        std::string grupo;
        bool primeiro = true;
        while (q.passo()) {
            if (primeiro || texto(q.q, 0) != grupo) {
                primeiro = false;
                grupo = texto(q.q, 0);
                p.coluna("Grupo.: " + texto(q.q, 1) + " - " + texto(q.q, 2), 0).fimDaLinha();
            }
            p.coluna(texto(q.q, 3), 5).coluna(texto(q.q, 4).substr(0, 38), 20).coluna(texto(q.q, 5), 60);
            p.coluna(texto(q.q, 6), 85).coluna(valor(sqlite3_column_double(q.q, 7), 2, 10), 90);
            p.coluna(valor(sqlite3_column_double(q.q, 8), 2, 10), 100);
            p.coluna(valor(sqlite3_column_double(q.q, 9), 3, 10), 112).fimDaLinha();
        }
    }
    std::fclose(f);
    sqlite3_close(db);
    picoDoPiso = pisosql::picoMb();
    QFile lido(saida);
    lido.open(QIODevice::ReadOnly);
    return lido.readAll().toStdString();
}

// An ISO date as dd/mm/yyyy.
std::string dataBr(const std::string& d) {
    return d.size() >= 10 ? d.substr(8, 2) + '/' + d.substr(5, 2) + '/' + d.substr(0, 4) : std::string();
}

// A sum of ten-thousandths through the reports' money mask, filled to its width.
std::string dinheiro(qint64 dezMilesimos) {
    const std::string t = pisosql::numero(double(dezMilesimos) / 10000.0, 2, true);
    return t.size() >= 10 ? t : std::string(10 - t.size(), ' ') + t;
}

// Days from an ISO date to the day `hoje` (a day count, as QDate::toJulianDay).
qint64 diasAte(const std::string& iso, qint64 hoje) {
    if (iso.size() < 10) return 0;
    int a = std::atoi(iso.c_str()), m = std::atoi(iso.c_str() + 5), d = std::atoi(iso.c_str() + 8);
    // Days from civil, then to the Julian day number.
    a -= m <= 2;
    const int era = (a >= 0 ? a : a - 399) / 400;
    const int ano = a - era * 400;
    const int diaDoAno = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int diaDaEra = ano * 365 + ano / 4 - ano / 100 + diaDoAno;
    return hoje - (qint64(era) * 146097 + diaDaEra - 719468 + 2440588);
}

// Ten-thousandths rounded to cents, half away from zero.
qint64 emCentavos(qint64 dezMilesimos) {
    const qint64 c = (std::llabs(dezMilesimos) + 50) / 100 * 100;
    return dezMilesimos < 0 ? -c : c;
}

// Interest added day by day on the running amount, each day's rounded to a ten-thousandth (ties to even),
// the whole rounded to cents.
qint64 jurosCompostos(qint64 valor, qint64 dias, double taxa) {
    qint64 total = 0;
    for (qint64 d = 0; d < dias; ++d) {
        const qint64 dia = qint64(std::nearbyint(taxa * double(valor) / 100.0));
        total += dia;
        valor += dia;
    }
    return emCentavos(total);
}

// Interest on the amount for the days at the daily rate, rounded to cents.
qint64 jurosSimples(qint64 valor, qint64 dias, double taxa) {
    return dias <= 0 ? 0 : emCentavos(qint64(std::nearbyint(taxa * double(dias) * double(valor) / 100.0)));
}

// The open receivables by customer, in name and due-date order, from one query, with compound interest at
// the daily rate `taxa` (percent); returns the file's bytes.
std::string pisoContas(const QString& arquivoDados, const QString& saida, const QDate& hoje, double taxa) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(arquivoDados.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    FILE* f = std::fopen(saida.toLocal8Bit().constData(), "wb");
    {
        using pisosql::texto;
        Paginas p(f, "Rel. Contas a Receber P/ Clientes",
                  "Nt.Fiscal,0;Ser,10;Data,14;Documento,25;Vencimento,35;Valor,53;Situa\xc3\xa7\xc3\xa3o,59;"
                  "Forma Pagto,68;Juro,86;Saldo,100",
                  "Per\xc3\xadodo: 01/01/1800 a 01/01/3000");
        pisosql::Consulta q(
            db, "SELECT COD_CLIENTE, NOM_CLIENTE, NRO_NOTA, SER_NOTA, DAT_NOTA, DOCUMENTO, VENCTO, VALOR, VL_SALDO, "
                "FORMA_PAGTO FROM CTARECEB WHERE VL_SALDO IS NOT 0 AND COD_CLIENTE >= '000001' AND "
                "COD_CLIENTE <= '999999' AND VENCTO >= '1800-01-01' AND VENCTO <= '3000-01-01' "
                "ORDER BY NOM_CLIENTE, VENCTO, rowid");
        const std::string dia = hoje.toString(Qt::ISODate).toStdString();
        const std::string regra(57, '=');
        qint64 valor = 0, juros = 0, saldo = 0, valorGeral = 0, jurosGeral = 0, saldoGeral = 0;
        std::string cliente;
        bool primeiro = true;
        auto total = [&](const char* rotulo, qint64 v, qint64 j, qint64 s) {
            p.coluna(rotulo, 10)
                .coluna(dinheiro(v), 48)
                .coluna(dinheiro(j), 80)
                .coluna(dinheiro(s), 95)
                .fimDaLinha();
        };
        auto fechaCliente = [&] {
            p.coluna(regra, 48).fimDaLinha();
            total("Total Cliente......................", valor, juros, saldo);
            p.fimDaLinha();
            valorGeral += valor;
            jurosGeral += juros;
            saldoGeral += saldo;
            valor = juros = saldo = 0;
        };
        const qint64 jdHoje = hoje.toJulianDay();
        while (q.passo()) {
            if (primeiro || texto(q.q, 0) != cliente) {
                if (!primeiro) fechaCliente();
                primeiro = false;
                cliente = texto(q.q, 0);
                p.coluna("Cliente.: " + cliente + " - " + texto(q.q, 1), 0).fimDaLinha();
            }
            const std::string vencto = texto(q.q, 6);
            const qint64 v = std::llround(sqlite3_column_double(q.q, 7) * 10000.0);
            const qint64 base = std::llround(sqlite3_column_double(q.q, 8) * 100.0) * 100;
            const qint64 j = taxa == 0 ? 0 : jurosCompostos(base, diasAte(vencto, jdHoje), taxa);
            const qint64 s = std::llround(sqlite3_column_double(q.q, 8) * 10000.0) + j;
            valor += v;
            juros += j;
            saldo += s;
            p.coluna(texto(q.q, 2), 0).coluna(texto(q.q, 3), 10).coluna(dataBr(texto(q.q, 4)), 14);
            p.coluna(texto(q.q, 5), 25).coluna(dataBr(vencto), 35).coluna(dinheiro(v), 48);
            p.coluna(dia >= vencto ? "VENCIDA" : "A VENCER", 59).coluna(texto(q.q, 9), 68);
            p.coluna(dinheiro(j), 80).coluna(dinheiro(s), 95).fimDaLinha();
        }
        if (!primeiro) fechaCliente();
        p.coluna(std::string(105, '='), 0).fimDaLinha();
        total("Total Geral........................", valorGeral, jurosGeral, saldoGeral);
    }
    std::fclose(f);
    sqlite3_close(db);
    picoDoPiso = pisosql::picoMb();
    QFile lido(saida);
    lido.open(QIODevice::ReadOnly);
    return lido.readAll().toStdString();
}

// The open receivables of each seller's sales, one file per seller (`pasta`/<code>.txt) in customer-name and
// due-date order, from one query, the titles due carrying simple interest at the daily rate `taxa`
// (percent); returns each file's bytes by the seller's code.
std::map<std::string, std::string> pisoVendedores(const QString& arquivoDados, const QString& pasta,
                                                  const QDate& hoje, double taxa) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(arquivoDados.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::map<std::string, std::string> arquivos;
    {
        using pisosql::texto;
        pisosql::Consulta q(
            db, "SELECT v.VENDEDOR, s.NOME, COALESCE(NULLIF(RTRIM(SUBSTR(c.NOME, 1, 40)), ''), 'N\xc3\xa3o "
                "Cadastrado'), r.NRO_NOTA, r.SER_NOTA, r.DAT_NOTA, r.DOCUMENTO, r.VENCTO, "
                "r.VALOR, f.NOME, r.VL_SALDO FROM CTARECEB r JOIN VENDDEVO v ON v.CONTROLE = r.CONTROLE "
                "JOIN ACADVEND s ON s.CODIGO = v.VENDEDOR LEFT JOIN ACADCLIE c ON c.CODIGO = r.COD_CLIENTE "
                "LEFT JOIN ACADFPGT f ON f.CODIGO = r.FORMA_PAGTO WHERE r.VL_SALDO IS NOT 0 AND "
                "r.VENCTO >= '1800-01-01' AND r.VENCTO <= '3000-01-01' "
                "ORDER BY v.VENDEDOR, 3, r.VENCTO, r.rowid");
        const std::string dia = hoje.toString(Qt::ISODate).toStdString();
        const std::string regra(57, '-');
        const std::string naoCadastrado = "N\xe3o Cadastrado";
        auto ocidental = [](const std::string& t) {
            return win::toWestern(QString::fromStdString(t)).toStdString();
        };
        qint64 doCliente[3] = {0, 0, 0}, doVendedor[3] = {0, 0, 0};
        const qint64 jdHoje = hoje.toJulianDay();
        bool linha = q.passo();
        while (linha) {
            const std::string vendedor = texto(q.q, 0);
            const QString nome =
                QDir(pasta).filePath(QString::fromStdString(vendedor) + QStringLiteral(".txt"));
            FILE* f = std::fopen(nome.toLocal8Bit().constData(), "wb");
            {
                Paginas p(
                    f, "Rel. Contas a Receber / Vencimento",
                    "Nro Nota,1;Ser,10;Data Emis.,14;Documento,25;Vencimento,35;Valor,53;Forma Pagto,72;"
                    "Juro,88;Saldo,100;Situa\xc3\xa7\xc3\xa3o,122",
                    "Per\xc3\xadodo: 01/01/1800 a 01/01/3000", 137);
                auto total = [&](const char* rotulo, const qint64* s) {
                    p.coluna(regra, 48).fimDaLinha();
                    p.coluna(rotulo, 10).coluna(dinheiro(s[0]), 48).coluna(dinheiro(s[2]), 82);
                    p.coluna(dinheiro(s[1]), 95).fimDaLinha();
                };
                const std::string nomeVendedor = texto(q.q, 1);
                p.coluna("VENDEDOR: " + vendedor + " - " +
                             (nomeVendedor.empty() ? naoCadastrado : nomeVendedor),
                         0)
                    .coluna(std::string(), 100)
                    .fimDaLinha();
                while (linha && texto(q.q, 0) == vendedor) {
                    const std::string cliente = texto(q.q, 2);
                    p.coluna("CLIENTE: " + ocidental(cliente), 0).coluna(std::string(), 100).fimDaLinha();
                    for (;;) {
                        const std::string vencto = texto(q.q, 7);
                        const qint64 v = std::llround(sqlite3_column_double(q.q, 8) * 10000.0);
                        const bool vencida = dia >= vencto;
                        const qint64 base = std::llround(sqlite3_column_double(q.q, 10) * 100.0) * 100;
                        const qint64 j = vencida ? jurosSimples(base, diasAte(vencto, jdHoje), taxa) : 0;
                        const qint64 s = std::llround(sqlite3_column_double(q.q, 10) * 10000.0) + j;
                        doCliente[0] += v;
                        doCliente[1] += s;
                        doCliente[2] += j;
                        p.coluna(texto(q.q, 3), 1)
                            .coluna(texto(q.q, 4), 10)
                            .coluna(dataBr(texto(q.q, 5)), 14);
                        p.coluna(texto(q.q, 6), 25).coluna(dataBr(vencto), 35).coluna(dinheiro(v), 48);
                        p.coluna(texto(q.q, 9).substr(0, 10), 72)
                            .coluna(dinheiro(j), 82)
                            .coluna(dinheiro(s), 95);
                        p.coluna(vencida ? "VENCIDA" : "A VENC.", 122).fimDaLinha();
                        linha = q.passo();
                        if (!linha || texto(q.q, 0) != vendedor || texto(q.q, 2) != cliente) break;
                    }
                    total("Total do Cliente...................", doCliente);
                    p.fimDaLinha();
                    for (int i = 0; i < 3; ++i) {
                        doVendedor[i] += doCliente[i];
                        doCliente[i] = 0;
                    }
                }
                total("Total do Vendedor..................", doVendedor);
                p.fimDaLinha();
                p.fimDaLinha();
                p.fimDaLinha();
                total("Total Geral Per\xedodo................", doVendedor);
                doVendedor[0] = doVendedor[1] = doVendedor[2] = 0;
            }
            std::fclose(f);
            QFile lido(nome);
            lido.open(QIODevice::ReadOnly);
            arquivos[vendedor] = lido.readAll().toStdString();
        }
    }
    sqlite3_close(db);
    return arquivos;
}

// The file's bytes with the time of each page's header blanked: the floor runs at another moment.
std::string semHora(std::string bytes) {
    for (std::size_t at = bytes.find(" Pagina: "); at != std::string::npos;
         at = bytes.find(" Pagina: ", at + 1)) {
        const std::size_t linha = bytes.rfind('\n', at);
        const std::size_t inicio = linha == std::string::npos ? 0 : linha + 1;
        if (at - inicio > 19) bytes.replace(inicio, 19, 19, '#');
    }
    return bytes;
}

void comparaPiso(const char* oque, const Medida& programa, const QString& arquivo,
                 const std::function<std::string()>& piso) {
    zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    const double cpu0 = bench::cpuMs();
    const std::string bytes = piso();
    const double ms = relogio.nsecsElapsed() / 1e6, cpu = bench::cpuMs() - cpu0;
    QFile f(win::mapPath(arquivo));
    f.open(QIODevice::ReadOnly);
    std::printf("%s floor: %.0f ms (cpu %.0f ms), peak %ld MB, same bytes but the headers' time: %s; program "
                "over floor %.2fx (cpu %.2fx)\n",
                oque, ms, cpu, picoDoPiso,
                semHora(f.readAll().toStdString()) == semHora(bytes) ? "yes" : "NO", programa.ms / ms,
                programa.cpu / cpu);
}

// The seller's files against the floor's: each seller's file the same but for the headers' time, and no
// file of a seller the floor has none for.
void comparaVendedores(const Medida& programa,
                       const std::function<std::map<std::string, std::string>()>& piso) {
    QElapsedTimer relogio;
    relogio.start();
    const double cpu0 = bench::cpuMs();
    const std::map<std::string, std::string> arquivos = piso();
    const double ms = relogio.nsecsElapsed() / 1e6, cpu = bench::cpuMs() - cpu0;
    bool iguais = true;
    for (const auto& [codigo, bytes] : arquivos) {
        QFile f(win::mapPath(QStringLiteral("C:\\Sistema\\Contas") + QString::fromStdString(codigo) +
                             QStringLiteral(".Txt")));
        iguais =
            iguais && f.open(QIODevice::ReadOnly) && semHora(f.readAll().toStdString()) == semHora(bytes);
    }
    const int doPrograma = int(QDir(win::mapPath(QStringLiteral("C:\\Sistema")))
                                   .entryList({QStringLiteral("Contas0*.Txt")}, QDir::Files)
                                   .size());
    iguais = iguais && doPrograma == int(arquivos.size());
    std::printf(
        "receivables by seller floor: %.0f ms (cpu %.0f ms), %d files, the same bytes but the headers' "
        "time: %s; program over floor %.2fx (cpu %.2fx)\n",
        ms, cpu, int(arquivos.size()), iguais ? "yes" : "NO", programa.ms / ms, programa.cpu / cpu);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    // VALDORA_BENCH_GUARDA keeps the files written, to compare runs.
    if (qEnvironmentVariableIsSet("VALDORA_BENCH_GUARDA")) {
        dir.setAutoRemove(false);
        std::printf("files kept in %s\n", qPrintable(dir.path()));
    }
    QApplication app(argc, argv);
    const int titulos = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int produtos = argc > 2 ? std::max(1, atoi(argv[2])) : 100000;
    const QDate hoje = QDate::currentDate();

    bench::PreparaDados(dir, [&](bde::Database& db) {
        const QString cli = db.physicalName(QStringLiteral("ACADCLIE"));
        // Every thousandth customer is missing from the register.
        for (int c = 1; c <= 10000; ++c)
            if (c % 1000)
                db.run(QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME) VALUES (?, ?)").arg(cli),
                       {codigo6(c), QStringLiteral("CLIENTE %1").arg(c)});
        // Titles of 10,000 customers due over two years around today, a tenth of them paid.
        const QString rec = db.physicalName(QStringLiteral("CTARECEB"));
        for (int t = 1; t <= titulos; ++t) {
            const int c = 1 + t % 10000;
            db.run(
                QStringLiteral("INSERT INTO \"%1\" (CONTROLE, NRO_NOTA, SER_NOTA, COD_CLIENTE, NOM_CLIENTE, "
                               "DOCUMENTO, DAT_NOTA, VENCTO, VALOR, VL_SALDO, FORMA_PAGTO) "
                               "VALUES (?, ?, 'CF', ?, ?, ?, ?, ?, 100, ?, '000001')")
                    .arg(rec),
                {t, codigo6(t % 1000000), codigo6(c), QStringLiteral("CLIENTE %1").arg(c),
                 codigo6(t % 1000000) + QStringLiteral("/1"), hoje.addDays(-400).toString(Qt::ISODate),
                 hoje.addDays(t % 730 - 365).toString(Qt::ISODate), t % 10 ? 100.0 : 0.0});
        }
        // 20 sellers; each title's sale is one of theirs, but every fiftieth title has no sale.
        for (int v = 1; v <= 20; ++v)
            db.run(QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME) VALUES (?, ?)")
                       .arg(db.physicalName(QStringLiteral("ACADVEND"))),
                   {codigo6(v), QStringLiteral("VENDEDOR %1").arg(v)});
        const QString vendas = db.physicalName(QStringLiteral("VENDDEVO"));
        for (int t = 1; t <= titulos; ++t)
            if (t % 50)
                db.run(QStringLiteral("INSERT INTO \"%1\" (CONTROLE, VENDEDOR) VALUES (?, ?)").arg(vendas),
                       {t, codigo6(1 + t % 20)});
        db.run(QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME) VALUES ('000001', 'CARTEIRA MENSAL')")
                   .arg(db.physicalName(QStringLiteral("ACADFPGT"))));
        const QString grp = db.physicalName(QStringLiteral("ACADGPRD"));
        for (int g = 1; g <= 100; ++g)
            db.run(QStringLiteral("INSERT INTO \"%1\" (CODIGO, DESCRICAO) VALUES (?, ?)").arg(grp),
                   {codigo6(g), QStringLiteral("GRUPO %1").arg(g)});
        const QString prod = db.physicalName(QStringLiteral("ACADPROD"));
        for (int i = 1; i <= produtos; ++i)
            db.run(QStringLiteral("INSERT INTO \"%1\" (CODIGO, NOME, GRUPO, FORNECEDOR, UNIDADE, PRECO_VEND, "
                                  "PRECO_VEND2, SALDO_ATU, MESES_GRNT) VALUES (?, ?, ?, '000001', 'UN', 1.5, "
                                  "1.75, 10, ?)")
                       .arg(prod),
                   {codigo6(i), QStringLiteral("PRODUTO %1").arg(i), codigo6(1 + i % 100),
                    i % 20 ? QString() : QStringLiteral("I")});
    });
    reports::SetFabricaImpressoraTexto(printer_tools::CriaImpressoraPrintFast);
    reports::DeclaraTabelasTrabalho();
    // The main form: the seller's export names the customers from its customer table.
    const auto principal = bench::principalLogado();
    // A daily rate: every title due carries interest.
    const double taxa = 0.05;
    bench::umaLinha(principal->wwtbl_parametros, {{QStringLiteral("JURODIA"), taxa}});
    vcl::DialogScript caixas([](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    caixas.answer(vcl::mrOk).answer(vcl::mrOk);
    const QString so = qEnvironmentVariable("VALDORA_BENCH_SO");
    const auto roda = [&so](const char* nome) { return so.isEmpty() || so == QLatin1String(nome); };
    const int vezes = std::max(1, qEnvironmentVariableIntValue("VALDORA_BENCH_VEZES"));
    for (int vez = 1; vez <= vezes; ++vez) {
        if (vezes > 1) std::printf("run %d of %d\n", vez, vezes);
        const QString contas = QStringLiteral("C:\\Sistema\\Contas.Txt");
        if (roda("geral")) {
            const Medida receber =
                mede<exchange::TExportacaoContasGeral>("receivables' general export", titulos, contas);
            comparaPiso("receivables' general", receber, contas, [&] {
                return pisoContas(bde::Session::instance().dataDatabase().filePath(),
                                  dir.filePath(QStringLiteral("contas.txt")), hoje, taxa);
            });
        }
        if (roda("vendedor")) {
            const Medida porVendedor = mede<exchange::TExportacao_ContasVend>(
                "receivables' export by seller", titulos, QStringLiteral("C:\\Sistema\\Contas000002.Txt"));
            comparaVendedores(porVendedor, [&] {
                return pisoVendedores(bde::Session::instance().dataDatabase().filePath(), dir.path(), hoje,
                                      taxa);
            });
        }
        if (roda("lista")) {
            const QString lista = QStringLiteral("C:\\Sistema\\Lista.Txt");
            const Medida precos =
                mede<exchange::TExportacaoListaPrecos>("price-list export", produtos, lista);
            comparaPiso("price-list", precos, lista, [&] {
                return pisoLista(bde::Session::instance().dataDatabase().filePath(),
                                 dir.filePath(QStringLiteral("lista.txt")));
            });
        }
    }
    return 0;
}
