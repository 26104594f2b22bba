// Stand-in for the outside programs the system hands over to, installed under their names: in the program's
// folder (c:\Sistema under the root, VALDORA_ROOT) as GerarNFE.exe or GerarNFE_KESTO.exe it is an NF-e
// generator, as DedavorAduzizo.exe the boleto remittance program; in c:\ as Imprime.bat the batch that sends
// the label printer's job. Each start first adds a line to <its name>.inicios (so a test can count its
// starts); then it records what it found in <its name>.registro beside itself, written whole, and ends: the
// sale named by PARAMETR.DB FLOAT_LIVRE with ObsNFE.txt, every row of IntegracaoBoletos.DB, or the job
// ImpBarras.txt (its size, then its lines). As Enviar.Exe, the sender: a moment after it starts it reads the
// send list c:\EnvioQuilta.txt and adds to Enviar.Exe.envios one line: the list's two lines and the size of
// the file they name, joined by "|".
#include "core/SharedTables.h"
#include "notas/IntegracaoBoletos.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

namespace {

// Line ends shown, so a value stays on its line of the record.
QString umaLinha(QString s) {
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"));
}

QStringList geradorNFe(const QString& pasta) {
    bde::Table parametros;
    parametros.SetDatabaseName(QStringLiteral("KALMIRO"));
    parametros.SetTableName(QStringLiteral("PARAMETR.DB"));
    parametros.Open();
    const QString controle =
        parametros.IsEmpty() ? QString() : parametros.FieldByName(QStringLiteral("FLOAT_LIVRE")).AsString();
    QStringList r{QStringLiteral("FLOAT_LIVRE=") + controle};
    bde::Table vendas;
    vendas.SetDatabaseName(QStringLiteral("KALMIRO"));
    vendas.SetTableName(QStringLiteral("VENDDEVO.DB"));
    vendas.Open();
    if (!controle.isEmpty() && vendas.Locate(QStringLiteral("CONTROLE"), {controle.toLongLong()})) {
        for (const char* c : {"NRO_NOTA", "SER_NOTA", "COD_CLIENTE", "TOT_NOTA", "SERVICO"})
            r << QLatin1String(c) + QLatin1Char('=') +
                     umaLinha(vendas.FieldByName(QLatin1String(c)).AsString());
    } else {
        r << QStringLiteral("venda não encontrada");
    }
    bool lido = false;
    const QStringList obs = win::readTextLines(pasta + QStringLiteral("/ObsNFE.txt"), &lido);
    r << (lido ? QStringLiteral("ObsNFE.txt=") + obs.join(QStringLiteral(" | "))
               : QStringLiteral("sem ObsNFE.txt"));
    return r;
}

QStringList trabalhoEtiquetas(const QString& pasta) {
    QFile trabalho(pasta + QStringLiteral("/ImpBarras.txt"));
    if (!trabalho.open(QIODevice::ReadOnly)) return {QStringLiteral("sem ImpBarras.txt")};
    const QByteArray bytes = trabalho.readAll();
    QStringList r{QStringLiteral("bytes=") + QString::number(bytes.size())};
    for (const QByteArray& linha : bytes.split('\n'))
        if (!linha.isEmpty()) r << win::fromWestern(linha.endsWith('\r') ? linha.chopped(1) : linha);
    return r;
}

QStringList remessaBoletos() {
    notas::DeclaraIntegracaoBoletos();
    bde::Table boletos;
    boletos.SetDatabaseName(QStringLiteral("KALMIRO"));
    boletos.SetTableName(QStringLiteral("IntegracaoBoletos.DB"));
    boletos.SetIndexFieldNames(QStringLiteral("SEQUENCIA"));
    boletos.Open();
    QStringList r;
    for (boletos.First(); !boletos.Eof(); boletos.Next()) {
        QStringList campos;
        for (const char* c : {"SEQUENCIA", "TIPO", "BANCO", "DOCUMENTO", "NOSSO_NRO", "VALOR", "VALOR_MORA",
                              "VENCIMENTO", "NOME_SACADO", "CPF_CNPJ", "F_J", "INSTRUCOES", "CNPJ_EMPRESA"})
            campos << QLatin1String(c) + QLatin1Char('=') +
                          umaLinha(boletos.FieldByName(QLatin1String(c)).AsString());
        r << campos.join(QLatin1Char(';'));
    }
    return r;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Its name as installed (a copy or a link), not the file it was built as.
    const QFileInfo eu(QString::fromLocal8Bit(argv[0]));
    const QString pasta = eu.absolutePath();
    const QString nome = eu.fileName();
    QFile inicios(pasta + QLatin1Char('/') + nome + QStringLiteral(".inicios"));
    if (inicios.open(QIODevice::Append | QIODevice::Text))
        inicios.write(QByteArray::number(app.applicationPid()) + '\n');
    inicios.close();
    if (nome.startsWith(QLatin1String("Enviar"), Qt::CaseInsensitive)) {
        // Slow to read its list, as a real sender may be: a list replaced meanwhile is caught.
        QThread::msleep(300);
        bool lido = false;
        const QStringList lista =
            win::readTextLines(win::mapPath(QStringLiteral("c:\\EnvioQuilta.txt")), &lido);
        const QFileInfo dados(win::mapPath(lista.value(0) + lista.value(1)));
        QFile envios(pasta + QLatin1Char('/') + nome + QStringLiteral(".envios"));
        if (!lido || !envios.open(QIODevice::Append)) return 1;
        envios.write((lista.join(QLatin1Char('|')) + QLatin1Char('|') +
                      (dados.exists() ? QString::number(dados.size()) : QStringLiteral("sem arquivo")))
                         .toUtf8() +
                     '\n');
        return 0;
    }
    core::declareSharedTables();
    QStringList registro{QStringLiteral("programa=") + nome};
    try {
        if (nome.startsWith(QLatin1String("DedavorAduzizo"), Qt::CaseInsensitive))
            registro += remessaBoletos();
        else if (nome.startsWith(QLatin1String("Imprime"), Qt::CaseInsensitive))
            registro += trabalhoEtiquetas(pasta);
        else
            registro += geradorNFe(pasta);
    } catch (const std::exception& e) {
        registro << QStringLiteral("erro=") + QString::fromUtf8(e.what());
    }
    QString erro;
    if (!win::writeTextFile(pasta + QLatin1Char('/') + nome + QStringLiteral(".registro"), registro, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    return 0;
}
