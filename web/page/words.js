// The page's words and the message and note that show them.
  // The page's own words, in the page's language, one language to each message and dialog.
  // Japanese lines put a space between phrases, where they may break (see page.css). A text
  // that names a file takes the name as its argument.
  var PAGE_TEXTS = {
    ja: {
      loading: 'よみこみ中…',
      otherTab: 'ミジンコ水槽は ほかの タブで ひらいています。そちらを とじると、ここで はじまります。',
      noDrawing: 'この ブラウザでは ゲームを えがけません。ほかの ブラウザで ためして ください。',
      cannotStart: 'この ブラウザでは ゲームを はじめられませんでした。',
      loadFailed: 'ゲームを よみこめませんでした。インターネットへの つながりを たしかめてから、ページを よみこみなおして ください。',
      stopped: 'ゲームが とまりました。ページを よみこみなおすと、また あそべます。',
      loaded: '水槽を 読みこみました。ゲームを はじめから ひらきなおします…',
      notKept: 'この ブラウザには 水槽が 保存されません。ページを とじると、はじめからに なります。',
      saveFailing: '水槽を 保存できませんでした。',
      savingAgain: 'また 保存できるように なりました。',
      storageNote: 'この ブラウザは 水槽を 消すことが あります。のこしかたは メニューに あります。',
      storageAdvice: 'この ブラウザは 水槽を 消すことが あります（プライベート ウインドウは とじたとき、しばらく ' +
        'ひらかないと 消す ブラウザも あります）。のこすには ホーム画面に 追加するか、ファイルに 保存して ください。',
      soundOff: '音を消す',
      soundOn: '音を出す',
      menu: 'メニュー',
      saveFile: '水槽を ファイルに 保存',
      loadFile: 'ファイルから 水槽を 読みこむ',
      gameView: 'ミジンコ水槽の ゲーム画面',
      close: 'とじる',
      replace: 'おきかえる',
      cancel: 'やめる',
      notSaved: 'ファイルに 保存できませんでした。',
      notSavedWhy: 'ファイルを 作れませんでした。もう一度 ためして ください。',
      notLoaded: '読みこめませんでした。',
      unchanged: 'いまの 水槽は そのままです。',
      replaceQuestion: function (name) {
        return 'いまの 水槽を 「' + name + '」の 水槽に おきかえますか？ いまの 水槽は この ブラウザに バックアップとして のこります。';
      },
      noStorage: 'この ブラウザは 水槽を 保存しないので、読みこんでも すぐに 消えてしまいます。',
      tooLarge: function (name) { return '「' + name + '」は 大きすぎます。水槽の ファイルは 4メガバイト までです。'; },
      empty: function (name) { return '「' + name + '」は からっぽです。'; },
      notATank: function (name) { return '「' + name + '」は 水槽の ファイルでは ありません。'; },
      walMode: function (name) {
        return '「' + name + '」だけでは 水槽に なりません。変更が となりの 「' + name + '-wal」に のこっています。' +
          'ゲームの 「水槽を ファイルに 保存」で 保存した ファイルを えらんで ください。';
      },
      damaged: function (name) { return '「' + name + '」は こわれているか、とちゅうまでしか ありません。'; },
      otherData: function (name) { return '「' + name + '」には この ゲームが 使わない データが 入っています。'; },
      unreadable: function (name) { return '「' + name + '」を 読めませんでした。'; },
      description: 'ミジンコを 小さな 水槽で 飼って あつめる ゲーム。タップで つかまえて コインを ためて、61種の ミジンコを 図鑑に のこそう。',
      noLanguage: 'ことばを きりかえられませんでした。インターネットに つないでから、もう一度 ためして ください。',
      laterFailed: 'まだ とどいていない 絵が あります。インターネットに つなぐと 表示されます。'
    },
    en: {
      loading: 'Loading…',
      otherTab: 'Daphnia Tank is open in another tab. Close it there, and it will start here.',
      noDrawing: 'This browser cannot draw the game. Please try another browser.',
      cannotStart: 'The game could not start in this browser.',
      loadFailed: 'The game could not load. Please check your internet connection, then reload the page.',
      stopped: 'The game stopped. Reload the page to play again.',
      loaded: 'Tank loaded. Opening the game again from the start…',
      notKept: 'This browser does not keep your tank. When you close the page, it starts over.',
      saveFailing: 'Your tank could not be saved.',
      savingAgain: 'Saving works again.',
      storageNote: 'This browser may delete your tank. The menu shows how to keep it.',
      storageAdvice: 'This browser may delete your tank (private windows do when they close, and some browsers do ' +
        'after a while unopened). To keep it, add the game to your home screen, or save it to a file.',
      soundOff: 'Mute',
      soundOn: 'Unmute',
      menu: 'Menu',
      saveFile: 'Save tank to a file',
      loadFile: 'Load tank from a file',
      gameView: 'Daphnia Tank game screen',
      close: 'Close',
      replace: 'Replace',
      cancel: 'Cancel',
      notSaved: 'Could not save to a file.',
      notSavedWhy: 'The file could not be made. Please try again.',
      notLoaded: 'Could not load.',
      unchanged: 'Your current tank is unchanged.',
      replaceQuestion: function (name) {
        return 'Replace your current tank with the tank in "' + name + '"? Your current tank stays in this browser as a backup.';
      },
      noStorage: 'This browser does not keep your tank, so a loaded one would soon be gone.',
      tooLarge: function (name) { return '"' + name + '" is too large. A tank file is at most 4 megabytes.'; },
      empty: function (name) { return '"' + name + '" is empty.'; },
      notATank: function (name) { return '"' + name + '" is not a tank file.'; },
      walMode: function (name) {
        return '"' + name + '" is not a whole tank on its own: changes are still in "' + name + '-wal" beside it. ' +
          'Please pick a file saved with "Save tank to a file" in the game.';
      },
      damaged: function (name) { return '"' + name + '" is damaged or cut short.'; },
      otherData: function (name) { return '"' + name + '" holds data this game does not use.'; },
      unreadable: function (name) { return '"' + name + '" could not be read.'; },
      description: 'Keep water fleas in a small tank and collect them. Tap to catch them, earn coins, and fill your ' +
        'picture book with all 61 kinds.',
      noLanguage: 'Could not switch the language. Please connect to the internet and try again.',
      laterFailed: 'Some pictures have not arrived yet. They will show once you are online.'
    }
  };

  // The page's language: Japanese or English, as the page was set up for (see start.js).
  function pageLanguage() {
    return PAGE_TEXTS[document.documentElement.lang] ? document.documentElement.lang : 'ja';
  }

  function pageText(name, argument) {
    var text = PAGE_TEXTS[pageLanguage()][name];
    return typeof text === 'function' ? text(argument) : text;
  }

  // The game's reasons for refusing a file are English sentences for its log and the desktop's
  // tool; the player is told the kind of fault in the page's words.
  function refusalText(reason, name) {
    var kinds = [
      [/MiB, more than a saved tank can be/, 'tooLarge'],
      [/ is empty/, 'empty'],
      [/kept in WAL mode/, 'walMode'],
      [/is not a saved tank|not an SQLite database|holds no saved tank|is a folder|not a regular file/, 'notATank'],
      [/damaged|incomplete|does not fit its type|cannot be read to its end/, 'damaged'],
      [/ keeps .* but the game reads it as |which the game does not use/, 'otherData']
    ];
    for (var i = 0; i < kinds.length; ++i) {
      if (kinds[i][0].test(reason)) return pageText(kinds[i][1], name);
    }
    return pageText('unreadable', name);
  }

  // The page's own labels, written in the page as it is served too, so that it reads right before
  // this script runs.
  function labelPage() {
    document.getElementById('message-text').textContent = pageText('loading');
    document.getElementById('rest-progress').setAttribute('aria-label', pageText('loading'));
    canvas.setAttribute('aria-label', pageText('gameView'));
    var menuButton = document.getElementById('menu-button');
    menuButton.title = pageText('menu');
    menuButton.setAttribute('aria-label', menuButton.title);
    document.getElementById('save-file').textContent = pageText('saveFile');
    document.getElementById('load-file').textContent = pageText('loadFile');
    document.querySelector('meta[name="description"]').setAttribute('content', pageText('description'));
    var advice = document.getElementById('storage-advice');
    if (advice.textContent) advice.textContent = pageText('storageAdvice');
  }

  function show(text) {
    document.getElementById('message-text').textContent = text;
    document.getElementById('loading').hidden = true;
    message.hidden = false;
  }

  function showNote(text) {
    note.textContent = text;
    note.hidden = false;
  }
