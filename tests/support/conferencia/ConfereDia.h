#pragma once
// The day of a workstation checked against its fiscal printer: what the printer printed (the paper roll)
// and keeps (its memory) against the sales tables, the cash book and the receivables the program wrote.
//
// Every coupon the printer closed is in the sales once, not cancelled, with the printer's total, discount,
// surcharge and items to the cent; the cash it took is in the cash book once, and a credit sale's
// installments add up to its total with the down payment settled. Every coupon the printer cancelled
// (open or after its close) is cancelled in the tables, with nothing left in the cash book or the
// receivables. No sale of the workstation is left without its coupon. No amount in these tables goes
// beyond cents. The day's reduction Z agrees with the sales of its day, and the mapa resumo row written
// before it with the reduction. The roll shows what the printer's memory holds: its last document, and the
// coupons closed and cancelled of every reduction and of the day since the last. Where the shop writes the
// accounting program's day files, each coupon closed is in the day coupon file once, each credit sale
// closed in the day sales file once, and no coupon the printer did not close is in the day sales file.
//
// The checker reads the files of a root folder (the program need not run, and should not write meanwhile)
// and answers with the differences found, in words; none means the day agrees.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace conferencia {

// A fiscal coupon as the paper roll shows it; amounts in cents.
struct ItemBobina {
    int numero = 0;
    QString codigo;
    QString descricao;
    qint64 quantidadeMilesimos = 0;
    qint64 valor = 0;
    qint64 desconto = 0;
    bool cancelado = false;
};
struct PagamentoBobina {
    QString forma;
    qint64 valor = 0;
};
struct CupomBobina {
    int coo = 0;
    QList<ItemBobina> itens;
    qint64 desconto = 0;
    qint64 acrescimo = 0;
    qint64 total = -1; // -1: the coupon never reached its total
    QList<PagamentoBobina> pagamentos;
    qint64 troco = 0;
    bool fechado = false;         // the printer ended it with its payments
    bool canceladoAberto = false; // cancelled while open (by command or by a reduction Z)
    bool canceladoDepois = false; // a cancellation receipt after its close
    bool cancelado() const { return canceladoAberto || canceladoDepois; }
    qint64 pago() const;
};

// What the roll holds: the fiscal coupons in order, and what is not understood (a line of a coupon that
// fits none of the printer's layouts).
struct Bobina {
    QList<CupomBobina> cupons;
    int leiturasX = 0;
    int reducoesZ = 0;
    int ultimoCoo = 0;           // the last document the roll begins
    bool ultimoEncerrado = true; // and whether the roll ends it

    QStringList estranhas;
    const CupomBobina* cupom(int coo) const;
};
// Reads a roll in the printer's own layout (Western code page).
Bobina LeBobina(const QByteArray& conteudo);

struct Resultado {
    Bobina bobina;
    QStringList diferencas;
    bool confere() const { return diferencas.isEmpty(); }
};

// The day of the printer on `porta` ("COM1"...) under the root folder `raiz`, against the sales of the
// workstation `maquina` (its name as the sales carry it in MAQUINA).
Resultado ConfereDia(const QString& raiz, const QString& porta, const QString& maquina);

// The serial port of PARAMETR.IF_PORTA under a root ("COM1" for "0" or none).
QString PortaDaLoja(const QString& raiz);
// The rows `sql` reads from the shop's tables under `raiz`, each row's values joined by a space.
QStringList Consulta(const QString& raiz, const QString& sql);

} // namespace conferencia
