// The Yanco printer program: started in the folder of the exchange files with the port number (1 for COM1)
// as its one argument, it carries out the command of Y8000.CMD on the emulated printer of that port, under
// the root the main program uses (VALDORA_ROOT), and leaves the answer in Y8000.STS, written whole.
#include "platform/ecf/EmuladoYanco.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

// A file of the current folder, whatever the case of its name on disk; the name as given when absent.
QString arquivo(const QString& nome) {
    const QDir pasta = QDir::current();
    const QStringList achados = pasta.entryList({nome}, QDir::Files);
    return pasta.absoluteFilePath(achados.isEmpty() ? nome : achados.first());
}

QStringList responde(const QStringList& argumentos) {
    bool numero = false;
    const int porta = argumentos.value(1).toInt(&numero);
    if (argumentos.size() != 2 || !numero || porta < 1 || porta > 99) {
        std::fprintf(stderr, "uso: y8000 <porta 1 a 99>\n");
        return {ecf::EmuladoYanco::SemComando};
    }
    bool lido = false;
    const QStringList comando = win::readTextLines(arquivo(QStringLiteral("Y8000.CMD")), &lido);
    if (!lido) return {ecf::EmuladoYanco::SemComando};
    ecf::herdaLojaDoAmbiente();
    ecf::ImpressoraEmulada impressora(QStringLiteral("COM") + QString::number(porta));
    if (!impressora.erroCarga().isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(impressora.erroCarga()));
    ecf::EmuladoYanco yanco(impressora);
    return yanco.executa(comando);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList sts = responde(QCoreApplication::arguments());
    QString erro;
    // The reply replaces the file at once: the component never reads half of it.
    if (!win::writeTextFile(arquivo(QStringLiteral("Y8000.STS")), sts, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    return 0;
}
