// The books' shop: a new shop set up once through its own registers, copied for each test, and the steps
// of its screens the day tests share.
#pragma once

#include "support/Loja.h"

#include <QDir>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace livros {

using testsupport::Operador;
using testsupport::Programa;

inline const QString kFirma = QStringLiteral("LOJA DOS LIVROS LTDA");
inline const QString kUsuario = QStringLiteral("GERENTE");
inline const QString kSenha = QStringLiteral("4321");

// The screen left by its own "Sair", the boxes it leaves answered.
void sair(Operador& op, const QString& tela);
// A picture of the active window for a person to look at, when the run asks for pictures.
void foto(Operador& op, const QString& nome);
// A date `desde` days from today, as typed in a date field.
QString dia(int desde);

// Fiscal codes typed into their register.
struct CodigoFiscal {
    const char *codigo, *descricao, *controle;
    bool foraDoEstabelecimento = false; // a sale on the trip, whose goods left on a shipment
};
void CadastraCodigos(Operador& op, std::initializer_list<CodigoFiscal> codigos);
// The rice's register, its main page's fields typed.
void AlteraArroz(Operador& op, const QList<std::pair<QString, QString>>& campos);

// The Kord edition's nota screen, as a clerk goes through it.
void respondeCaixas(Programa& p, QStringList& vistas, const QString& entrada = {});
bool AbreKord(Operador& op);
bool IniciaKord(Operador& op, const QString& processo, const QString& serie, const QString& numero = {});
bool CabecalhoKord(Operador& op, const QString& parceiro, const QString& cfop, const QString& forma = {});
bool ItemKord(Operador& op, QStringList& vistas, const QString& produto, const QString& quantidade,
              const QString& serie = {});

// ---------------------------------------------------------------- the day's root and its tables

class LivrosDaLojaTest : public ::testing::Test {
protected:
    void SetUp() override;

    QString raiz() const { return m_dir.path(); }

    // The program's clock moved on by whole days, read at its next start.
    void avancaDias(int dias) {
        QSettings ini(raiz() + QStringLiteral("/c/Sistema/valdora.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Relogio/Deslocamento"), qint64(dias) * 24 * 3600 * 1000);
        ini.sync();
    }

    std::unique_ptr<Programa> inicia(Operador*& op, const QString& etapa) {
        auto p =
            std::make_unique<Programa>(QStringLiteral(VALDORA_EXE), QStringLiteral(VALDORA_PLUGINS), raiz());
        QString erro;
        if (!p->inicia(&erro)) m_problemas << erro;
        m_operadores.push_back(std::make_unique<Operador>(*p));
        op = m_operadores.back().get();
        op->pastaFotos = qEnvironmentVariable("VALDORA_TESTE_FOTOS");
        op->etapa = etapa;
        testsupport::Entra(*op, kUsuario, kSenha);
        return p;
    }
    void termina(std::unique_ptr<Programa>& p, Operador& op) {
        op.semCaixas();
        testsupport::SaiDoPrograma(op);
        m_problemas << p->erros();
        p.reset();
    }
    QStringList problemas() const {
        QStringList r = m_problemas;
        for (const auto& op : m_operadores)
            r << op->problemas;
        return r;
    }

    // One query on the day's database, the program closed; each row its fields' texts joined by "|".
    QStringList consulta(const QString& sql) const {
        QStringList r;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QUuid::createUuid().toString());
            db.setDatabaseName(raiz() + QStringLiteral("/dados/kalmiro.db"));
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(sql))
                    while (q.next()) {
                        QStringList campos;
                        for (int i = 0; i < q.record().count(); ++i)
                            campos << q.value(i).toString().trimmed();
                        r << campos.join(QLatin1Char('|'));
                    }
            }
        }
        for (const QString& c : QSqlDatabase::connectionNames())
            if (c.startsWith(QLatin1Char('{'))) QSqlDatabase::removeDatabase(c);
        return r;
    }

    QTemporaryDir m_dir;
    QStringList m_problemas;
    std::vector<std::unique_ptr<Operador>> m_operadores;
    QByteArray m_fluxo;
};

class NotaKordTest : public LivrosDaLojaTest {};

} // namespace livros
