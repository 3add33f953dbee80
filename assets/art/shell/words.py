"""Every word the shell's pictures carry, per locale (en, fr, es, ru, tr, it, ar)."""

LOADING = {
    "en": "Loading...",
    "fr": "Chargement...",
    "es": "Cargando...",
    "ru": "Загрузка...",
    "tr": "Yükleniyor...",
    "it": "Caricamento...",
    "ar": "جار التحميل...",
}

# title picture: a big name line and a smaller line under it
TITLE = {
    "en": ("The Pomkins", "and the Magic Beanstalk"),
    "fr": ("Les Pomkins", "et le haricot magique"),
    "es": ("Los Pomkins", "y la judía mágica"),
    "ru": ("Помкины", "и волшебный боб"),
    "tr": ("Pomkinler", "ve sihirli fasulye"),
    "it": ("I Pomkin", "e il fagiolo magico"),
    "ar": ("البومكنز", "والفاصولياء السحرية"),
}

# end picture: the story goes on in the full game
CONTINUED = {
    "en": "To be continued...",
    "fr": "À suivre...",
    "es": "Continuará...",
    "ru": "Продолжение следует...",
    "tr": "Devamı gelecek...",
    "it": "Continua...",
    "ar": "يتبع...",
}

# the title's buy button (no Italian picture: the button is hidden there)
BUY = {
    "en": "BUY",
    "fr": "ACHETER",
    "es": "COMPRAR",
    "ru": "КУПИТЬ",
    "tr": "SATIN AL",
    "ar": "شراء",
}

# the menu's confirmation question before all progress is reset
RESET_QUESTION = {
    "en": "Start all over again?",
    "fr": "Tout recommencer ?",
    "es": "¿Empezar de nuevo?",
    "ru": "Начать сначала?",
    "tr": "Baştan başlansın mı?",
    "it": "Ricominciare da capo?",
    "ar": "البدء من جديد؟",
}

# the cross-promotion overlay's picture (never shown in Italian: no cross-promotion is asked for there)
MORE_GAMES = {
    "en": "More Pomkins games!",
    "fr": "Encore plus de jeux Pomkins !",
    "es": "¡Más juegos de los Pomkins!",
    "ru": "Ещё игры с Помкинами!",
    "tr": "Daha fazla Pomkin oyunu!",
    "ar": "المزيد من ألعاب البومكنز!",
}

LEGAL = "© 2026 Pomkin Studio"

# the full edition's end picture: the tale is over
THE_END = {
    "en": "The End",
    "fr": "Fin",
    "es": "Fin",
    "ru": "Конец",
    "tr": "Son",
    "it": "Fine",
    "ar": "النهاية",
}
