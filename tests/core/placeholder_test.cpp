// placeholder until this program's tests land
