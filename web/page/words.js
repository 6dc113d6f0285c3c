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
      unreadable: function (name) { return '「' + name + '」を 読めませんでした。'; }
    }
  };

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
