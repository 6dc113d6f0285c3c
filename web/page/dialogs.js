// Modal dialogs and the Escape key.
  // Page dialogs are modal. While one is open nothing else on the page takes a touch, a click or
  // the focus (it is inert, the game's canvas too, and a backdrop lies over it), a touch already
  // on the game is cancelled, and Escape dismisses the topmost dialog as its own cancel would.
  // Any page dialog opens with openModal(element, dismiss) and closes with closeModal(element).
  var modals = [];  // { element, dismiss, focused }, the topmost last
  var backdrop = document.getElementById('backdrop');

  function modalOpen() {
    return modals.length > 0;
  }

  function makeInert() {
    var open = modals.map(function (modal) { return modal.element; });
    Array.prototype.forEach.call(document.body.children, function (element) {
      var covered = open.length > 0 && element !== backdrop && open.indexOf(element) < 0;
      if (covered) {
        element.setAttribute('inert', '');
      } else {
        element.removeAttribute('inert');
      }
    });
    backdrop.hidden = open.length === 0;
  }

  function openModal(element, dismiss) {
    closeModal(element);
    openMenu(false);
    cancelGamePointer();
    modals.push({ element: element, dismiss: dismiss, focused: document.activeElement });
    element.hidden = false;
    // The topmost dialog stands over the others and over the backdrop.
    element.style.zIndex = String(10 + 2 * modals.length);
    backdrop.style.zIndex = String(9 + 2 * modals.length);
    makeInert();
  }

  function closeModal(element) {
    var at = modals.findIndex(function (modal) { return modal.element === element; });
    if (at < 0) return;
    var closed = modals.splice(at, 1)[0];
    element.hidden = true;
    element.style.zIndex = '';
    if (modals.length > 0) backdrop.style.zIndex = String(9 + 2 * modals.length);
    makeInert();
    if (closed.focused && closed.focused.focus && document.contains(closed.focused)) closed.focused.focus();
  }

  // Escape is the page's before any other listener sees it, and no key reaches what lies under
  // an open dialog but the dialog itself.
  window.addEventListener('keydown', function (event) {
    if (!modalOpen()) return;
    var top = modals[modals.length - 1];
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (top.dismiss) top.dismiss();
      return;
    }
    if (event.key !== 'Tab' && !top.element.contains(event.target)) {
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  }, true);
