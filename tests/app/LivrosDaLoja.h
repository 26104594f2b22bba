// The books' shop: a new shop set up once through its own registers, copied for each test, and the steps
// of its screens the day tests share.
#pragma once

#include "LojaCopiada.h"
#include "support/Loja.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

// "Vendas/Devoluções": a nota started on "Incluir" with its series (and number, for a series other than the
// firm's own), the partner, seller, fiscal code and payment form typed on "Principal", "Dados
// Complementares" passed with Enter down to the plate, which opens "Produtos".
struct Nota {
    QString serie = QStringLiteral("1"), numero = {}, parceiro = QStringLiteral("1"),
            vendedor = QStringLiteral("1"), cfop = QStringLiteral("5102"), forma = {};
};
bool iniciaNota(Operador& op, const Nota& n);
// One item: product, quantity, the price as offered or typed, the discount percentage.
bool itemDaNota(Operador& op, const QString& produto, const QString& quantidade, const QString& preco = {},
                const QString& desconto = {});
// "Faturamento": its installments generated from the payment form, then "Grava".
void faturaEGrava(Operador& op, bool comParcelas);
// A value typed into the installments grid of "Faturamento" (row `linha` from 0, column "Valor").
void ValorDaParcela(Operador& op, int linha, const QString& valor);
// A nota screen's "&Grava" clicked, then "&Imprime " by its Alt+letter (so that the grid a refusal leaves
// focused is not left): each box read into `vistas` (the first one pictured as `foto`), and `estado` after
// each command.
QList<QStringList> GravaEImprime(Operador& op, QStringList& vistas, const std::function<QStringList()>& estado,
                                 const QString& foto = {});
// The two refusals GravaEImprime met: "Parcelas não conferem com total da nota..." each time, and the
// state `naGrade` after each.
void ConfereRecusas(const QStringList& vistas, const QList<QStringList>& estados, const QStringList& naGrade);
// An installment typed to `valor`, then "&Grava": true once the screen is back on its list.
bool ParcelaDigitadaEGravada(Operador& op, int linha, const QString& valor);
// A nota screen's window closed by its × on a nota changed and not recorded: the boxes read into `vistas`,
// whether the screen stayed in the installments grid, and `gravado` read then; the last installment typed to
// `parcela` and the × clicked again from the grid; then whether the screen closed.
struct FechoPelaJanela {
    QStringList vistas, guardada;
    bool ficou = false, naGrade = false, fechou = false;
};
FechoPelaJanela FechaPelaJanela(Operador& op, const QString& tela,
                                const std::function<QStringList()>& gravado, const QString& parcela,
                                const QString& foto);
// The close refused once with "Parcelas não conferem com total da nota...", the screen kept in the grid with
// `guardada` stored, then closed.
void ConfereFechoRecusado(const FechoPelaJanela& f, const QStringList& guardada);

// "Pedidos/Ordem Serviço": a new order for customer 1 and seller 1 paid in cash, ready for its lines.
bool novoPedido(Operador& op);

// The Kord edition's nota screen, as a clerk goes through it.
void respondeCaixas(Programa& p, QStringList& vistas, const QString& entrada = {});
// Until a box is open (false when none came within `ms`).
bool esperaCaixa(Programa& p, int ms = 8000);
// Whether the screen `tela` is still open in the work area, once no box is open.
bool aberta(Programa& p, const QString& tela);
bool AbreKord(Operador& op);
bool IniciaKord(Operador& op, const QString& processo, const QString& serie, const QString& numero = {});
bool CabecalhoKord(Operador& op, const QString& parceiro, const QString& cfop, const QString& forma = {});
bool ItemKord(Operador& op, QStringList& vistas, const QString& produto, const QString& quantidade,
              const QString& serie = {}, const QString& preco = {});

// ---------------------------------------------------------------- the day's root and its tables

class LivrosDaLojaTest : public testsupport::LojaCopiadaTest {
protected:
    LivrosDaLojaTest() : LojaCopiadaTest(kUsuario, kSenha) {}
    void SetUp() override;

    // The program's clock moved on by whole days, read at its next start.
    void avancaDias(int dias) {
        QSettings ini(raiz() + QStringLiteral("/c/Sistema/valdora.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Relogio/Deslocamento"), qint64(dias) * 24 * 3600 * 1000);
        ini.sync();
    }

    // A load's nota as stored: its total and freight, then its receivables' documents and values.
    QStringList gravadoDaCarga() const;
    // The load's nota recorded at 19,70 with its 5,00 of freight, in three installments adding up to it, and
    // the books clean (`tudo`: what went wrong before).
    void confereFreteGravado(QStringList tudo) const;

    QByteArray m_fluxo;
};

class NotaKordTest : public LivrosDaLojaTest {};

} // namespace livros
