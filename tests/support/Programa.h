#pragma once
// The real program, started as a process of its own on a root folder and driven through its windows only:
// keys and clicks go in through the platform's input path (the automation plugin of tools/automacao), and
// what comes back is what the screen shows. Nothing of the program is called.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QProcess;

namespace testsupport {

class Programa {
public:
    // `executavel` and `plugins` (the folder holding generic/valdora-automacao.so) come from the build.
    Programa(const QString& executavel, const QString& plugins, const QString& raiz);
    ~Programa();
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;

    // Starts the program and waits until its keyboard is connected. False (with why) when it is not.
    bool inicia(QString* erro = nullptr);
    bool rodando() const;
    // SIGKILL, as a power cut: nothing of the program runs after it.
    void mata();
    // Waits for the program to end by itself; false when it is still running after `ms`.
    bool esperaFim(int ms = 20000);
    int codigoSaida() const;
    // What the program wrote to its standard error.
    QString saidaErro() const;

    // ---- what the screen shows
    QJsonObject estado();
    // The named control of the active window (or of any window): texto, habilitado, visivel, classe; for a
    // line edit, inteiro (its whole text in view).
    QJsonObject widget(const QString& nome);
    QString texto(const QString& nome) { return widget(nome).value(QStringLiteral("texto")).toString(); }
    bool habilitado(const QString& nome) { return widget(nome).value(QStringLiteral("habilitado")).toBool(); }
    // The rows of a grid as shown, one list of cells per row.
    QList<QStringList> grade(const QString& nome);
    // The grid's current row, -1 when none.
    int linhaAtual(const QString& grade);
    // The focused control's name and the screen (form) it belongs to.
    QString foco();
    QString telaDoFoco();
    // The text of the modal box open (its message, or its labels), empty when none.
    QString caixa();
    QString tituloCaixa();
    bool temCaixa() { return !estado().value(QStringLiteral("modal")).isUndefined(); }

    // ---- keys and clicks; each returns once the program has taken them and has nothing more to do
    void teclas(const QString& seq);
    void clica(const QString& nomeOuTexto);
    void duploClique(const QString& nomeOuTexto);
    void clicaCelula(const QString& grade, int linha, int coluna);
    void menu(const QStringList& caminho);
    // A picture of the active window (or box), for a person to look at.
    void foto(const QString& arquivo);

    // Waits until the screen satisfies `condicao`; false (and the last state in `ultimo`) after `ms`.
    bool espera(const std::function<bool(const QJsonObject&)>& condicao, int ms = 20000,
                QJsonObject* ultimo = nullptr);
    // Waits for a box whose text contains `trecho` and clicks its button `botao`; false when no such box
    // came. A box with another text is left open and reported in `erro`.
    bool responde(const QString& trecho, const QString& botao, int ms = 20000, QString* erro = nullptr);
    // Waits for the focus to be on the named control.
    bool esperaFoco(const QString& nome, int ms = 20000);
    // Waits until no box is open.
    bool esperaSemCaixa(int ms = 20000);

    // What went wrong in the exchanges so far (a control not found, a timeout); cleared when read.
    QStringList erros();

private:
    QJsonObject pede(const QStringList& partes, int ms = 60000);
    void acao(const QStringList& partes);
    void pronto();

    QString m_executavel, m_plugins, m_raiz;
    std::unique_ptr<QProcess> m_processo;
    std::unique_ptr<QLocalServer> m_servidor;
    QLocalSocket* m_socket = nullptr;
    QByteArray m_entrada;
    QStringList m_erros;
};

} // namespace testsupport
